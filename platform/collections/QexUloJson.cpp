#include <qex/QexUloJson.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <qex/QexUloAny.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

using nlohmann::ordered_json;

namespace {

// The one reader of JSON text, for every reader the collections offer. simdjson counts the nesting in
// the parse itself (at most QexUloJson::MaxDepth, so that the conversions below, which recurse, stay
// bounded), checks the UTF-8, and refuses integers beyond 64 bits. A byte-order mark is not JSON.
bool ParseDocument(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& out) {
    static_assert(simdjson::DEFAULT_MAX_DEPTH == QexUloJson::MaxDepth, "the parser's nesting limit is ours");
    if (text.starts_with("\xEF\xBB\xBF"))
        return false;
    // The parser reads past the end of its buffer: it copies the text into a padded one.
    return parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(out) == simdjson::SUCCESS;
}

// A member name's place among the members already read: a hash index once an object is large enough
// for a linear look to cost, so that loading stays linear in the number of members. The names are views
// into the parser's buffer, which outlives the conversion (the members' own strings move as they grow).
class MemberPlaces {
public:
    const std::size_t* Find(std::string_view name) {
        if (_names.size() < kIndexFrom) {
            for (std::size_t i = 0; i < _names.size(); ++i)
                if (_names[i] == name) {
                    _found = i;
                    return &_found;
                }
            return nullptr;
        }
        if (_index.empty())
            for (std::size_t i = 0; i < _names.size(); ++i)
                _index.emplace(_names[i], i);
        const auto it = _index.find(name);
        return it == _index.end() ? nullptr : &it->second;
    }
    void Add(std::string_view name) {
        if (!_index.empty())
            _index.emplace(name, _names.size());
        _names.push_back(name);
    }

private:
    static constexpr std::size_t kIndexFrom = 16;
    std::vector<std::string_view> _names;
    std::unordered_map<std::string_view, std::size_t> _index;
    std::size_t _found = 0;
};

bool ToJson(simdjson::dom::element v, ordered_json& out) {
    switch (v.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
        out = nullptr;
        return true;
    case simdjson::dom::element_type::BOOL:
        out = bool(v);
        return true;
    case simdjson::dom::element_type::INT64:
        out = std::int64_t(v);
        return true;
    case simdjson::dom::element_type::DOUBLE:
        out = double(v);
        return true;
    case simdjson::dom::element_type::STRING:
        out = std::string(std::string_view(v));
        return true;
    case simdjson::dom::element_type::ARRAY: {
        ordered_json array = ordered_json::array();
        auto& elements = array.get_ref<ordered_json::array_t&>();
        for (simdjson::dom::element e : simdjson::dom::array(v)) {
            elements.emplace_back();
            if (!ToJson(e, elements.back()))
                return false;
        }
        out = std::move(array);
        return true;
    }
    case simdjson::dom::element_type::OBJECT: {
        ordered_json object = ordered_json::object();
        auto& members = object.get_ref<ordered_json::object_t&>();
        // Room for every member at once (the name index views the parser's buffer, not the members).
        const simdjson::dom::object source(v);
        members.reserve(source.size());
        MemberPlaces places;
        for (simdjson::dom::key_value_pair member : source) {
            ordered_json value;
            if (!ToJson(member.value, value))
                return false;
            // A repeated name keeps its first place and takes the last value.
            if (const std::size_t* place = places.Find(member.key)) {
                (members.begin() + *place)->second = std::move(value);
                continue;
            }
            members.ordered_json::object_t::Container::emplace_back(std::string(member.key),
                                                                    std::move(value));
            places.Add(member.key);
        }
        out = std::move(object);
        return true;
    }
    default: // UINT64: beyond 64 signed bits
        return false;
    }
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
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    QexUloAny value;
    if (!ParseDocument(parser, text, document) || !ToAny(document, value))
        return E_FAIL;
    out = std::move(value);
    return S_OK;
}

bool QexUloJson::Parse(std::string_view text, ordered_json& out) {
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    ordered_json parsed;
    if (!ParseDocument(parser, text, document) || !ToJson(document, parsed))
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
