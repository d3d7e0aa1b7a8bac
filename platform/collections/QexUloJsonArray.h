#pragma once
// A JSON array, indexed from 1. Getters fail (E_FAIL, output unchanged) outside 1..Size() and for an
// element of another type; integers are read in range only. Binary data is carried as a string of
// hexadecimal digits (upper case on writing, either case on reading): the form asked by the argument
// pair (16, 0), the only one offered. Texts are UTF-8.
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexUloJsonObject;

class QexUloJsonArray {
public:
    QexUloJsonArray(); // no element
    QexUloJsonArray(const QexUloJsonArray& other);
    QexUloJsonArray(QexUloJsonArray&& other) noexcept;
    QexUloJsonArray& operator=(const QexUloJsonArray& other);
    QexUloJsonArray& operator=(QexUloJsonArray&& other) noexcept;
    ~QexUloJsonArray();

    // Replaces the content by the array written in text. E_FAIL, content unchanged, when the text is not
    // one JSON array: the rule of QexUloJson::ParseLargeJsonString.
    HRESULT LoadFromString(std::string_view utf8);
    // Compact text; a string holding invalid UTF-8 is written with U+FFFD in its place.
    HRESULT WriteString(QexUnicodeString& out) const;

    int Size() const;

    HRESULT AppendString(std::string_view value);
    HRESULT AppendInt(std::int32_t value);
    HRESULT AppendUInt(std::uint32_t value);
    HRESULT AppendDouble(double value);
    HRESULT AppendBoolean(bool value);
    // base must be 16 and encoding 0 (E_INVALIDARG otherwise, nothing appended).
    HRESULT AppendBinary(const QexBinary& value, int base, int encoding);
    HRESULT AppendArray(const QexUloJsonArray& value);
    HRESULT AppendObject(const QexUloJsonObject& value);

    HRESULT GetString(int i, QexUnicodeString& out) const;
    HRESULT GetInt(int i, std::int32_t& out) const;
    HRESULT GetUInt(int i, std::uint32_t& out) const;
    HRESULT GetDouble(int i, double& out) const; // an integer element is read as a double
    HRESULT GetBoolean(int i, bool& out) const;
    // base must be 16 and encoding 0 (E_INVALIDARG otherwise); a string that is not an even number of
    // hexadecimal digits gives E_FAIL.
    HRESULT GetBinary(int i, QexBinary& out, int base, int encoding) const;
    HRESULT GetArray(int i, QexUloJsonArray& out) const;
    HRESULT GetObject(int i, QexUloJsonObject& out) const;

private:
    friend class QexUloJsonObject;
    friend class QexUloJson;
    const nlohmann::ordered_json* At(int i) const; // null outside 1..Size()
    const nlohmann::ordered_json& Json() const;
    nlohmann::ordered_json& MutableJson();

    std::unique_ptr<nlohmann::ordered_json> _json; // an array; null (read as empty) after a move
};
