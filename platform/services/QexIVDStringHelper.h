#pragma once
// The runtime's string helper: conversions of platform strings into buffers for C interfaces.
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIVDStringHelper {
public:
    // A new buffer (C heap; the caller frees it with free) holding the text as UTF-8 followed by a NUL
    // byte, and its length without the NUL. E_OUTOFMEMORY (null, 0) when the memory cannot be had.
    static HRESULT ConvertToUTF8(const QexUnicodeString& text, char*& oBytes, std::int64_t& oLength);
};
