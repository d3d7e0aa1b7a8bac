#pragma once
// Hexadecimal text of bytes and UUIDs: two digits a byte, first to last, upper case on writing; either
// case is read. The flags argument of the UUID forms is reserved: 0 is the only form there is.
#include <cstddef>
#include <string_view>

#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexHexDigits.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

namespace QexUlo {

// The value of one hexadecimal digit (either case), -1 for any other character.
constexpr int HexDigitValue(char c) {
    return QexHexDigits::Value(c);
}

// The 32 digits of the UUID's bytes in text order.
QexUnicodeString UuidToHex(const QexUuid& uuid, int flags = 0);
// S_OK and the UUID for exactly 32 hexadecimal digits; anything else gives E_INVALIDARG and leaves out
// unchanged.
HRESULT HexToUuid(std::string_view text, QexUuid& out, int flags = 0);

QexUnicodeString BytesToHex(const void* bytes, std::size_t count);
// S_OK and the bytes for an even number of hexadecimal digits (none gives no byte); anything else gives
// E_INVALIDARG and leaves out unchanged.
HRESULT HexToBytes(std::string_view text, QexBinary& out);
// S_OK for exactly 2 * size digits decoded into out[0..size); anything else gives E_INVALIDARG (out may
// then hold part of the bytes: callers that decode secrets wipe it).
HRESULT HexToBytes(std::string_view text, void* out, std::size_t size);

} // namespace QexUlo
