#include <qex/QexUloJson.h>

#include <limits>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <qex/QexUloAny.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

using nlohmann::ordered_json;

namespace {

// The parser keeps its own stack, but printing and destroying a value recurse: a text nested deeper
// than the limit is refused before it is parsed. Brackets inside strings do not count.
bool NestsWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > QexUloJson::MaxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Depth is bounded by the parser's nesting limit.
bool ToAny(simdjson::dom::element v, QexUloAny& out) {
    switch (v.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
        out.Unset();
        return true;
    case simdjson::dom::element_type::BOOL:
        out.SetBoolean(bool(v));
        return true;
    case simdjson::dom::element_type::INT64:
        out.SetInteger(std::int64_t(v));
        return true;
    case simdjson::dom::element_type::DOUBLE:
        out.SetDouble(double(v));
        return true;
    case simdjson::dom::element_type::STRING:
        out.SetString(std::string_view(v));
        return true;
    case simdjson::dom::element_type::ARRAY: {
        QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List);
        for (simdjson::dom::element e : simdjson::dom::array(v)) {
            QexUloAny element;
            if (!ToAny(e, element) || FAILED(list.Append(element)))
                return false;
        }
        out = std::move(list);
        return true;
    }
    case simdjson::dom::element_type::OBJECT: {
        QexUloAny map = QexUloAny::BuildDefaultValue(QexUloKind_Map);
        for (simdjson::dom::key_value_pair member : simdjson::dom::object(v)) {
            QexUloAny element;
            if (!ToAny(member.value, element) || FAILED(map.SetMapItem(QexUloKeyString(member.key), element)))
                return false;
        }
        out = std::move(map);
        return true;
    }
    default: // UINT64: beyond 64 signed bits
        return false;
    }
}

} // namespace

HRESULT QexUloJson::ParseLargeJsonString(std::string_view text, QexUloAny& out) {
    static_assert(simdjson::DEFAULT_MAX_DEPTH == MaxDepth, "both readers refuse the same nesting");
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    // The parser reads past the end of its buffer: it copies the text into a padded one.
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(document) != simdjson::SUCCESS)
        return E_FAIL;
    QexUloAny value;
    if (!ToAny(document, value))
        return E_FAIL;
    out = std::move(value);
    return S_OK;
}

bool QexUloJson::Parse(std::string_view text, ordered_json& out) {
    if (!NestsWithinLimit(text))
        return false;
    ordered_json parsed = ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return false;
    out = std::move(parsed);
    return true;
}

void QexUloJson::Write(const ordered_json& json, int indent, QexUnicodeString& out) {
    out = QexUnicodeString(json.dump(indent, ' ', false, ordered_json::error_handler_t::replace));
}

HRESULT QexUloJson::PrettyPrint(const QexUloJsonObject& object, QexUnicodeString& out) {
    Write(object.Json(), 2, out);
    return S_OK;
}

HRESULT QexUloJson::PrettyPrint(const QexUloJsonArray& array, QexUnicodeString& out) {
    Write(array.Json(), 2, out);
    return S_OK;
}

bool QexUloJson::ReadString(const ordered_json* v, QexUnicodeString& out) {
    if (!v || !v->is_string())
        return false;
    out = QexUnicodeString(v->get_ref<const std::string&>());
    return true;
}

bool QexUloJson::ReadInt64(const ordered_json* v, std::int64_t& out) {
    if (!v || !v->is_number_integer())
        return false;
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(u);
    } else {
        out = v->get<std::int64_t>();
    }
    return true;
}

bool QexUloJson::ReadInt32(const ordered_json* v, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!ReadInt64(v, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(wide);
    return true;
}

bool QexUloJson::ReadUInt32(const ordered_json* v, std::uint32_t& out) {
    std::int64_t wide = 0;
    if (!ReadInt64(v, wide) || wide < 0 || wide > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = static_cast<std::uint32_t>(wide);
    return true;
}

bool QexUloJson::ReadDouble(const ordered_json* v, double& out) {
    if (!v || !v->is_number())
        return false;
    out = v->get<double>();
    return true;
}

bool QexUloJson::ReadBoolean(const ordered_json* v, bool& out) {
    if (!v || !v->is_boolean())
        return false;
    out = v->get<bool>();
    return true;
}
