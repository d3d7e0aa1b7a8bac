/*
 * Keeps a JSON object as one owned nlohmann value whose members stay in insertion order. Getters
 * look a name up with Member() on the tree from Json() and hand the result, null when absent, to
 * the readers of QexUloJson; the Put methods write through MutableJson(), which recreates an empty
 * object after a move. GetItem instead turns a member and all below it into a QexUloAny by the
 * recursive ToAny. Nested values are copied both ways, so changing one wrapper leaves the others
 * as they were.
 */
#include <qex/QexUloJsonObject.h>

#include <limits>

#include <nlohmann/json.hpp>

#include <qex/QexUloAny.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonArray.h>

using nlohmann::ordered_json;

// The explicit empty object matters: a default-made JSON value is null, which would be written as
// null instead of {}.
QexUloJsonObject::QexUloJsonObject() : _json(std::make_unique<ordered_json>(ordered_json::object())) {}

QexUloJsonObject::QexUloJsonObject(const QexUloJsonObject& other)
    : _json(std::make_unique<ordered_json>(other.Json())) {}

QexUloJsonObject::QexUloJsonObject(QexUloJsonObject&& other) noexcept = default;

QexUloJsonObject& QexUloJsonObject::operator=(const QexUloJsonObject& other) {
    if (this != &other)
        MutableJson() = other.Json();
    return *this;
}

QexUloJsonObject& QexUloJsonObject::operator=(QexUloJsonObject&& other) noexcept {
    _json.swap(other._json);
    return *this;
}

QexUloJsonObject::~QexUloJsonObject() = default;

const ordered_json& QexUloJsonObject::Json() const {
    // One constant shared by the emptied objects, so reading after a move needs no allocation and
    // no null test in the callers.
    static const ordered_json empty = ordered_json::object();
    return _json ? *_json : empty;
}

ordered_json& QexUloJsonObject::MutableJson() {
    if (!_json)
        _json = std::make_unique<ordered_json>(ordered_json::object());
    return *_json;
}

HRESULT QexUloJsonObject::LoadFromString(std::string_view utf8) {
    ordered_json parsed;
    // Parsed aside, so a failure leaves the present members alone. A text like [1] is valid JSON
    // but is refused here.
    if (!QexUloJson::Parse(utf8, parsed) || !parsed.is_object())
        return E_FAIL;
    MutableJson() = std::move(parsed);
    return S_OK;
}

HRESULT QexUloJsonObject::WriteString(QexUnicodeString& out) const {
    QexUloJson::Write(Json(), -1, out);
    return S_OK;
}

bool QexUloJsonObject::IsEmpty() const {
    return Json().empty();
}

int QexUloJsonObject::Size() const {
    return static_cast<int>(Json().size());
}

std::string_view QexUloJsonObject::KeyAt(int i) const {
    // Here i counts from 0, unlike the array's indexes, and is not checked: it must lie in
    // 0..Size()-1. For {"a":1,"b":2}, KeyAt(1) is "b". The view points into the stored name, so it
    // must not be kept across a change of the object.
    const auto& members = Json().get_ref<const ordered_json::object_t&>(); // a vector of (name, value)
    return (members.begin() + i)->first;
}

namespace {

// Null means that the name is absent; a member whose value is JSON null still gives a pointer. The
// ordered object is searched from its start, so the cost grows with the number of members.
const ordered_json* Member(const ordered_json& object, std::string_view key) {
    const auto at = object.find(key);
    return at == object.end() ? nullptr : &*at;
}

// Depth is bounded by the nesting limit of loaded texts.
bool ToAny(const ordered_json& v, QexUloAny& out) {
    switch (v.type()) {
    case ordered_json::value_t::null:
        out.Unset();
        return true;
    case ordered_json::value_t::boolean:
        out.SetBoolean(v.get<bool>());
        return true;
    case ordered_json::value_t::number_integer:
        out.SetInteger(v.get<std::int64_t>());
        return true;
    case ordered_json::value_t::number_unsigned: {
        // Unsigned numbers can come from AppendUInt in a nested array. Since the any-value takes
        // signed 64 bits, 9223372036854775807 passes and one more fails the conversion.
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out.SetInteger(static_cast<std::int64_t>(n));
        return true;
    }
    case ordered_json::value_t::number_float:
        out.SetDouble(v.get<double>());
        return true;
    case ordered_json::value_t::string:
        out.SetString(v.get_ref<const std::string&>());
        return true;
    case ordered_json::value_t::array: {
        // Built aside and moved into out at the end: one element that cannot be converted fails
        // the whole list, and the levels above it too.
        QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List);
        for (const ordered_json& e : v) {
            QexUloAny element;
            if (!ToAny(e, element) || FAILED(list.Append(element)))
                return false;
        }
        out = std::move(list);
        return true;
    }
    case ordered_json::value_t::object: {
        QexUloAny map = QexUloAny::BuildDefaultValue(QexUloKind_Map);
        for (const auto& [key, e] : v.items()) {
            QexUloAny element;
            if (!ToAny(e, element) || FAILED(map.SetMapItem(QexUloKeyString(key), element)))
                return false;
        }
        out = std::move(map);
        return true;
    }
    default: // binary and discarded values are never loaded from text
        return false;
    }
}

} // namespace

bool QexUloJsonObject::HasMember(std::string_view key) const {
    return Member(Json(), key) != nullptr;
}

bool QexUloJsonObject::IsString(std::string_view key) const {
    const ordered_json* v = Member(Json(), key);
    return v && v->is_string();
}

bool QexUloJsonObject::IsArray(std::string_view key) const {
    const ordered_json* v = Member(Json(), key);
    return v && v->is_array();
}

HRESULT QexUloJsonObject::PutString(std::string_view key, std::string_view value) {
    // A name already held keeps its place and takes the new value, a new one goes to the end:
    // putting "x" at "a" in {"a":1,"b":2} gives {"a":"x","b":2}.
    MutableJson()[std::string(key)] = std::string(value);
    return S_OK;
}

HRESULT QexUloJsonObject::PutInt(std::string_view key, std::int32_t value) {
    MutableJson()[std::string(key)] = value;
    return S_OK;
}

HRESULT QexUloJsonObject::PutLong(std::string_view key, std::int64_t value) {
    // Stored as a signed integer just as PutInt does, so GetInt can read it back when it fits 32
    // bits.
    MutableJson()[std::string(key)] = value;
    return S_OK;
}

HRESULT QexUloJsonObject::PutDouble(std::string_view key, double value) {
    // Stays a floating-point number even when whole: after putting 3.0, GetDouble reads it but
    // GetLong fails.
    MutableJson()[std::string(key)] = value;
    return S_OK;
}

HRESULT QexUloJsonObject::PutBoolean(std::string_view key, bool value) {
    MutableJson()[std::string(key)] = value;
    return S_OK;
}

HRESULT QexUloJsonObject::PutArray(std::string_view key, const QexUloJsonArray& value) {
    ordered_json copy = value.Json(); // value may live inside this object
    MutableJson()[std::string(key)] = std::move(copy);
    return S_OK;
}

HRESULT QexUloJsonObject::PutObject(std::string_view key, const QexUloJsonObject& value) {
    ordered_json copy = value.Json(); // value may be this object
    MutableJson()[std::string(key)] = std::move(copy);
    return S_OK;
}

HRESULT QexUloJsonObject::GetString(std::string_view key, QexUnicodeString& out) const {
    return QexUloJson::ReadString(Member(Json(), key), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonObject::GetInt(std::string_view key, std::int32_t& out) const {
    return QexUloJson::ReadInt32(Member(Json(), key), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonObject::GetLong(std::string_view key, std::int64_t& out) const {
    return QexUloJson::ReadInt64(Member(Json(), key), out) ? S_OK : E_FAIL;
}

// Unlike the form without a default, this one sets out in every case. An absent member gives the
// default with S_OK; one that is present but unreadable, such as "5" in quotes or null, gives the
// default with E_FAIL, so the caller can tell the two apart.
HRESULT QexUloJsonObject::GetLong(std::string_view key, std::int64_t& out, std::int64_t defaultValue) const {
    const ordered_json* v = Member(Json(), key);
    if (!v) {
        out = defaultValue;
        return S_OK;
    }
    if (QexUloJson::ReadInt64(v, out))
        return S_OK;
    out = defaultValue;
    return E_FAIL;
}

HRESULT QexUloJsonObject::GetDouble(std::string_view key, double& out) const {
    return QexUloJson::ReadDouble(Member(Json(), key), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonObject::GetBoolean(std::string_view key, bool& out) const {
    return QexUloJson::ReadBoolean(Member(Json(), key), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonObject::GetArray(std::string_view key, QexUloJsonArray& out) const {
    const ordered_json* v = Member(Json(), key);
    if (!v || !v->is_array())
        return E_FAIL;
    out.MutableJson() = *v;
    return S_OK;
}

HRESULT QexUloJsonObject::GetObject(std::string_view key, QexUloJsonObject& out) const {
    const ordered_json* v = Member(Json(), key);
    if (!v || !v->is_object())
        return E_FAIL;
    ordered_json copy = *v; // out may be this object
    out.MutableJson() = std::move(copy);
    return S_OK;
}

HRESULT QexUloJsonObject::GetItem(std::string_view key, QexUloAny& out) const {
    const ordered_json* v = Member(Json(), key);
    // Converted into a local because ToAny may fail deep inside a nested value; out then keeps its
    // content. A null member succeeds and gives an unset value, while a missing one fails.
    QexUloAny item;
    if (!v || !ToAny(*v, item))
        return E_FAIL;
    out = std::move(item);
    return S_OK;
}
