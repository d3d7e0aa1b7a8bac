#pragma once
// JSON services beside the object and the array: the pretty printer and the reading of a whole
// document into an any-value.
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexUloAny;
class QexUloJsonObject;
class QexUloJsonArray;

class QexUloJson {
public:
    // Deepest nesting of arrays and objects accepted in a text: deeper documents are refused, not parsed.
    static constexpr int MaxDepth = 1024;

    // Members in their order, two spaces per level; a string holding invalid UTF-8 is written with
    // U+FFFD in its place. S_OK.
    static HRESULT PrettyPrint(const QexUloJsonObject& object, QexUnicodeString& out);
    static HRESULT PrettyPrint(const QexUloJsonArray& array, QexUnicodeString& out);

    // Reads a whole document, however large, into out: a string is kind 4, an integer kind 0 (64-bit),
    // a double kind 1, a boolean kind 3, null an unset value, an object a map (members in text order; a
    // repeated name keeps its first place and its last value), an array a list of any-values (kind 8).
    // E_FAIL, out unchanged, for a text that is not one JSON value (invalid UTF-8 and a byte-order mark
    // included), nests deeper than MaxDepth or holds an integer beyond 64 signed bits. Every JSON reader
    // of the collections follows this rule.
    static HRESULT ParseLargeJsonString(std::string_view text, QexUloAny& out);

private:
    friend class QexUloJsonObject;
    friend class QexUloJsonArray;

    // False when text is not one JSON value or nests deeper than MaxDepth; out is then unchanged.
    static bool Parse(std::string_view text, nlohmann::ordered_json& out);
    static void Write(const nlohmann::ordered_json& json, int indent, QexUnicodeString& out);

    // Scalar readers shared by the object and the array: false when v is null or of another type, or
    // the number does not fit; out is then unchanged.
    static bool ReadString(const nlohmann::ordered_json* v, QexUnicodeString& out);
    static bool ReadInt32(const nlohmann::ordered_json* v, std::int32_t& out);
    static bool ReadUInt32(const nlohmann::ordered_json* v, std::uint32_t& out);
    static bool ReadInt64(const nlohmann::ordered_json* v, std::int64_t& out);
    static bool ReadDouble(const nlohmann::ordered_json* v, double& out);
    static bool ReadBoolean(const nlohmann::ordered_json* v, bool& out);
};
