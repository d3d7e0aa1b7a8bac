/*
 * Keeps a JSON array as one owned nlohmann value and gives 1-based, typed access to it. Reads take
 * the tree from Json(), pick an element with At() and let the scalar readers of QexUloJson judge
 * its type and range. Writes go through MutableJson(), which first puts back an empty array if a
 * move took the tree away. Nested arrays and objects are copied in and out, so two wrappers do not
 * share a tree.
 */
#include <qex/QexUloJsonArray.h>

#include <nlohmann/json.hpp>

#include <qex/QexUloHex.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonObject.h>

using nlohmann::ordered_json;

namespace {
// The one gate for both directions of binary data, so AppendBinary and GetBinary accept the same
// argument pair.
bool IsHexForm(int base, int encoding) {
    return base == 16 && encoding == 0;
}
} // namespace

QexUloJsonArray::QexUloJsonArray() : _json(std::make_unique<ordered_json>(ordered_json::array())) {}

QexUloJsonArray::QexUloJsonArray(const QexUloJsonArray& other)
    : _json(std::make_unique<ordered_json>(other.Json())) {}

QexUloJsonArray::QexUloJsonArray(QexUloJsonArray&& other) noexcept = default;

QexUloJsonArray& QexUloJsonArray::operator=(const QexUloJsonArray& other) {
    if (this != &other)
        MutableJson() = other.Json();
    return *this;
}

// The swap leaves other with this array's old content instead of null, and a self-move changes
// nothing.
QexUloJsonArray& QexUloJsonArray::operator=(QexUloJsonArray&& other) noexcept {
    _json.swap(other._json);
    return *this;
}

// Defined here because the header has just a forward declaration of the JSON type, and unique_ptr
// needs the full type to delete it.
QexUloJsonArray::~QexUloJsonArray() = default;

const ordered_json& QexUloJsonArray::Json() const {
    static const ordered_json empty = ordered_json::array();
    return _json ? *_json : empty;
}

ordered_json& QexUloJsonArray::MutableJson() {
    if (!_json)
        _json = std::make_unique<ordered_json>(ordered_json::array());
    return *_json;
}

HRESULT QexUloJsonArray::LoadFromString(std::string_view utf8) {
    ordered_json parsed;
    if (!QexUloJson::Parse(utf8, parsed) || !parsed.is_array())
        return E_FAIL;
    MutableJson() = std::move(parsed);
    return S_OK;
}

HRESULT QexUloJsonArray::WriteString(QexUnicodeString& out) const {
    QexUloJson::Write(Json(), -1, out);
    return S_OK;
}

int QexUloJsonArray::Size() const {
    return static_cast<int>(Json().size());
}

const ordered_json* QexUloJsonArray::At(int i) const {
    const ordered_json& a = Json();
    // i >= 1 is tested before the cast, which would turn a negative index into a huge one. With
    // three elements, 3 gives a[2], while 0 and 4 give null.
    return i >= 1 && static_cast<std::size_t>(i) <= a.size() ? &a[static_cast<std::size_t>(i - 1)] : nullptr;
}

HRESULT QexUloJsonArray::AppendString(std::string_view value) {
    MutableJson().push_back(std::string(value));
    return S_OK;
}

HRESULT QexUloJsonArray::AppendInt(std::int32_t value) {
    MutableJson().push_back(value);
    return S_OK;
}

HRESULT QexUloJsonArray::AppendUInt(std::uint32_t value) {
    // Held as an unsigned number: 4294967295 comes back through GetUInt, while GetInt refuses it
    // as out of range.
    MutableJson().push_back(value);
    return S_OK;
}

HRESULT QexUloJsonArray::AppendDouble(double value) {
    MutableJson().push_back(value);
    return S_OK;
}

HRESULT QexUloJsonArray::AppendBoolean(bool value) {
    MutableJson().push_back(value);
    return S_OK;
}

HRESULT QexUloJsonArray::AppendBinary(const QexBinary& value, int base, int encoding) {
    if (!IsHexForm(base, encoding))
        return E_INVALIDARG;
    MutableJson().push_back(QexUlo::BytesToHex(value.GetData(), value.GetSize()).str());
    return S_OK;
}

HRESULT QexUloJsonArray::AppendArray(const QexUloJsonArray& value) {
    ordered_json copy = value.Json(); // value may be this array
    // The copy goes in as a single element: [1,2] appended to itself gives [1,2,[1,2]].
    MutableJson().push_back(std::move(copy));
    return S_OK;
}

HRESULT QexUloJsonArray::AppendObject(const QexUloJsonObject& value) {
    ordered_json copy = value.Json(); // value may live inside this array
    MutableJson().push_back(std::move(copy));
    return S_OK;
}

HRESULT QexUloJsonArray::GetString(int i, QexUnicodeString& out) const {
    return QexUloJson::ReadString(At(i), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetInt(int i, std::int32_t& out) const {
    return QexUloJson::ReadInt32(At(i), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetUInt(int i, std::uint32_t& out) const {
    return QexUloJson::ReadUInt32(At(i), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetDouble(int i, double& out) const {
    return QexUloJson::ReadDouble(At(i), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetBoolean(int i, bool& out) const {
    return QexUloJson::ReadBoolean(At(i), out) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetBinary(int i, QexBinary& out, int base, int encoding) const {
    if (!IsHexForm(base, encoding))
        return E_INVALIDARG;
    const ordered_json* v = At(i);
    if (!v || !v->is_string())
        return E_FAIL;
    // HexToBytes answers E_INVALIDARG for bad text such as the odd-length "0AF"; this becomes
    // E_FAIL, so that E_INVALIDARG from GetBinary means a wrong base or encoding.
    return SUCCEEDED(QexUlo::HexToBytes(v->get_ref<const std::string&>(), out)) ? S_OK : E_FAIL;
}

HRESULT QexUloJsonArray::GetArray(int i, QexUloJsonArray& out) const {
    const ordered_json* v = At(i);
    if (!v || !v->is_array())
        return E_FAIL;
    ordered_json copy = *v; // out may be this array
    out.MutableJson() = std::move(copy);
    return S_OK;
}

HRESULT QexUloJsonArray::GetObject(int i, QexUloJsonObject& out) const {
    const ordered_json* v = At(i);
    if (!v || !v->is_object())
        return E_FAIL;
    out.MutableJson() = *v;
    return S_OK;
}
