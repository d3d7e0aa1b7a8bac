#pragma once
// Reading a whole input stream: into bytes, a UTF-8 string, a JSON object or an any-value. Every helper
// reads from the start of the stream and fails when fewer bytes come than the stream's size announces,
// so no output ever holds bytes that were not read.
#include <cstdint>

#include <qex/QexUloAny.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloUTF8String.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIUloInputStream.h>

class HAVREL_API QexUloIOUtils {
public:
    QexUloIOUtils() = delete;

    // oBytes: a new buffer (C heap; the caller frees it) of the content followed by a NUL byte; oLength:
    // the content's length. E_INVALIDARG for a null stream; outputs unchanged on any failure.
    static HRESULT ReadBytes(QexIUloInputStream* iStream, char*& oBytes, std::int64_t& oLength);
    // The content parsed as one JSON document (the value is emptied first, after the null test).
    static HRESULT ReadBytes(QexIUloInputStream* iStream, QexUloAny& oValue);
    // The content loaded into the JSON object (the loader's result).
    static HRESULT ReadBytes(QexIUloInputStream* iStream, QexUloJsonObject& oObject);
    // The content as a UTF-8 string of exactly the stream's size.
    static HRESULT ToString(QexIUloInputStream* iStream, QexUloUTF8String& oText);
};
