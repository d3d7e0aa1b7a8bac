#pragma once
// A JSON object. Members keep the order in which they were first put; putting a member that exists
// replaces its value in place. Getters fail (E_FAIL, output unchanged) when the member is missing or of
// another type; integers are read in range only (a 32-bit getter refuses what does not fit). Texts are
// UTF-8.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include <qex/QexHResult.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class QexUloJsonArray;
class QexUloAny;

class QexUloJsonObject {
public:
    QexUloJsonObject(); // no member
    QexUloJsonObject(const QexUloJsonObject& other);
    QexUloJsonObject(QexUloJsonObject&& other) noexcept;
    QexUloJsonObject& operator=(const QexUloJsonObject& other);
    QexUloJsonObject& operator=(QexUloJsonObject&& other) noexcept;
    ~QexUloJsonObject();

    // Replaces the content by the object written in text, in time linear in its size (a repeated name
    // keeps its first place and its last value). E_FAIL, content unchanged, when the text is not one JSON
    // object: the rule of QexUloJson::ParseLargeJsonString (no byte-order mark, valid UTF-8, nesting up to
    // QexUloJson::MaxDepth, integers within 64 signed bits).
    HRESULT LoadFromString(std::string_view utf8);
    // Compact text; a string holding invalid UTF-8 is written with U+FFFD in its place.
    HRESULT WriteString(QexUnicodeString& out) const;

    bool IsEmpty() const;
    int Size() const;
    bool HasMember(std::string_view key) const;
    bool IsString(std::string_view key) const;
    bool IsArray(std::string_view key) const;

    HRESULT PutString(std::string_view key, std::string_view value);
    HRESULT PutInt(std::string_view key, std::int32_t value);
    HRESULT PutLong(std::string_view key, std::int64_t value);
    HRESULT PutDouble(std::string_view key, double value);
    HRESULT PutBoolean(std::string_view key, bool value);
    HRESULT PutArray(std::string_view key, const QexUloJsonArray& value);
    HRESULT PutObject(std::string_view key, const QexUloJsonObject& value);

    HRESULT GetString(std::string_view key, QexUnicodeString& out) const;
    HRESULT GetInt(std::string_view key, std::int32_t& out) const;
    HRESULT GetLong(std::string_view key, std::int64_t& out) const;
    // A missing member gives the default and S_OK; a member of another type gives the default and E_FAIL.
    HRESULT GetLong(std::string_view key, std::int64_t& out, std::int64_t defaultValue) const;
    HRESULT GetDouble(std::string_view key, double& out) const; // an integer member is read as a double
    HRESULT GetBoolean(std::string_view key, bool& out) const;
    HRESULT GetArray(std::string_view key, QexUloJsonArray& out) const;
    HRESULT GetObject(std::string_view key, QexUloJsonObject& out) const;
    // The member as an any-value: a string is kind 4, an integer kind 0, a double kind 1, a boolean
    // kind 3, null an unset value, an object a map, an array a list of any-values (kind 8). E_FAIL for
    // a missing member, or one holding an integer beyond 64 signed bits.
    HRESULT GetItem(std::string_view key, QexUloAny& out) const;

    // Replaces the content of keys by the member names, in member order.
    template <class S, class M> HRESULT GetKeys(QexUloOrderedOSet<S, M>& keys) const {
        keys.RemoveAll();
        const int n = Size();
        for (int i = 0; i < n; ++i) {
            if constexpr (std::is_constructible_v<S, QexUnicodeString>)
                keys.Insert(S(QexUnicodeString(KeyAt(i))));
            else
                keys.Insert(S(KeyAt(i)));
        }
        return S_OK;
    }

private:
    friend class QexUloJsonArray;
    friend class QexUloJson;
    std::string_view KeyAt(int i) const; // 0-based, valid while the object is unchanged
    const nlohmann::ordered_json& Json() const;
    nlohmann::ordered_json& MutableJson();

    std::unique_ptr<nlohmann::ordered_json> _json; // an object; null (read as empty) after a move
};
