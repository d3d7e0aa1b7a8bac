#pragma once
// 128-bit identifiers of interfaces and classes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

// Identity is all sixteen bytes.
inline bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}
bool operator<(const GUID& a, const GUID& b);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string QexGuidToText(const GUID& id);
// Reads the text form, braces optional, either case. False on anything else; out is then untouched.
bool QexGuidFromText(std::string_view text, GUID& out);

struct QexGuidHash {
    std::size_t operator()(const GUID& id) const noexcept;
};

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
