#pragma once
// The texts of answer values, both ways: reading a text as a column's parsed kind and writing a single
// any-value as the text the parsers read back. One place, shared by the parsers and the answer writer.
#include <cstdint>
#include <string>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKind.h>

class QexA5ValueText {
public:
    // Reads the text as a value of the kind into out (replacing it). E_FAIL for a text that is not one:
    // integers in C decimal within 64 bits, finite doubles, TRUE/FALSE (either case) or 1/0, binaries in
    // hexadecimal, UUIDs as 32 hex digits, dates as YYYY/MM/DD@HH:MM:SS (UTC) or decimal seconds,
    // enumerations as an integer (the value (empty key, integer)). E_NOTIMPL for a kind with no text.
    static HRESULT Read(std::string_view iText, QexUloKind iKind, QexUloAny& oValue);
    // Appends the text of a single value. E_INVALIDARG for a list, a map or an interface pointer.
    static HRESULT Write(const QexUloAny& iValue, std::string& oText);

    // Integers in C decimal within 64 bits; finite doubles; TRUE/FALSE (either case) or 1/0.
    static bool ReadInteger(std::string_view iText, std::int64_t& oValue);
    static bool ReadDouble(std::string_view iText, double& oValue);
    static bool ReadBoolean(std::string_view iText, bool& oValue);
    // UUIDs: exactly 32 hex digits (either case), into the 16 bytes.
    static bool ReadUuid(std::string_view iText, unsigned char* oBytes);
    // Dates: YYYY/MM/DD@HH:MM:SS or YYYY/MM/DD, UTC. False for anything else or an impossible date.
    static bool ReadDate(std::string_view iText, std::int64_t& oSeconds);
    static void WriteDate(std::int64_t iSeconds, std::string& oText);
};
