#pragma once
// A stream of bytes: the raw operations that the typed reader and writer (QexWUloBinaryStream) and
// the library's stream wrappers forward to. Reference counted; a stream is used by one thread at a time.
#include <cstdint>

#include <qex/QexBaseUnknown.h>

class QexIUloBinaryStream : public QexBaseUnknown {
public:
    // Origins of Seek.
    enum { SeekBegin = 0, SeekCurrent = 1, SeekEnd = 2 };

    // Moves to origin + offset; a position before the start or past the end gives E_INVALIDARG.
    virtual HRESULT Seek(int origin, std::int64_t offset) = 0;
    // Reads up to size bytes: S_OK when all were read, S_FALSE when the end came first.
    virtual HRESULT Read(std::int64_t size, void* bytes, std::int64_t& read) = 0;
    virtual HRESULT Write(std::int64_t size, const void* bytes) = 0;
    virtual HRESULT GetCurrentPosition(std::int64_t& position) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT GetSize(std::int64_t& size) = 0;
};
