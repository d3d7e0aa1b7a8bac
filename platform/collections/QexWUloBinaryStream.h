#pragma once
// Typed writer and reader over a binary stream. Encoding (every integer big-endian):
//   int     4 bytes, two's complement
//   string  int byte length, then the UTF-8 bytes
//   binary  int byte length, then the bytes
//   any     int kind, int element kind, int list flag (0 or 1), then
//           a list: int element count, then each element as an any;
//           otherwise the value: integer and time 8 bytes, double its 8 IEEE-754 bytes, boolean one
//           byte 0 or 1, string and binary as above, UUID 16 bytes, enumeration value a string key
//           and an int index, map an int item count then per item a string key and an any;
//           unset and invalid carry nothing.
// An any holding an interface pointer cannot be written (E_NOTIMPL).
//
// Every read is checked: a short read, a length or count larger than the bytes left (checked before
// anything is allocated), text that is not UTF-8 or a malformed any gives E_FAIL, leaves the output
// untouched and puts the stream in a lasting error state, after which every typed read and write
// gives E_FAIL. Nesting deeper than kMaxDepth levels is refused both ways. A write that fails writes
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <qex/QexBinary.h>
#include <qex/QexIUloBinaryStream.h>
#include <qex/QexUloAny.h>
#include <qex/QexUnicodeString.h>

class QexWUloBinaryStream {
public:
    static constexpr int kMaxDepth = 64;

    // Over a new, empty memory stream.
    QexWUloBinaryStream();
    // Over the given stream, holding a reference of its own (a null stream is in error from the start).
    explicit QexWUloBinaryStream(QexIUloBinaryStream* stream);
    ~QexWUloBinaryStream();
    QexWUloBinaryStream(const QexWUloBinaryStream&) = delete;
    QexWUloBinaryStream& operator=(const QexWUloBinaryStream&) = delete;

    // The raw operations of the stream (E_POINTER without a stream).
    HRESULT Seek(int origin, std::int64_t offset);
    HRESULT Read(std::int64_t size, void* bytes, std::int64_t& read);
    HRESULT Write(std::int64_t size, const void* bytes);
    HRESULT GetCurrentPosition(std::int64_t& position);
    HRESULT Flush();
    HRESULT GetSize(std::int64_t& size);
    // The stream, without a reference for the caller.
    QexIUloBinaryStream* GetStream() const { return _stream; }

    HRESULT WriteInt(int value);
    HRESULT ReadInt(int& value);
    HRESULT WriteString(std::string_view utf8);
    // The flag selects nothing: every value reads the same text.
    HRESULT ReadString(QexUnicodeString& text, int flag = 0);
    HRESULT WriteBinary(const QexBinary& bytes);
    HRESULT ReadBinary(QexBinary& bytes);
    HRESULT WriteAny(const QexUloAny& value);
    HRESULT ReadAny(QexUloAny& value);

    // True once a read (or a write to the stream) has failed.
    bool HasError() const { return _error; }

private:
    static HRESULT Encode(const QexUloAny& value, std::string& out, int depth);
    // Each read helper gives false, and sets the error state, when the bytes are not there.
    bool Fail();
    bool ReadExact(void* bytes, std::size_t size);
    bool ReadLength(std::size_t& length, std::size_t unit);
    bool ReadText(std::string& text);
    bool ReadAnyAt(QexUloAny& value, int depth);
    HRESULT Put(std::string_view bytes);

    QexIUloBinaryStream* _stream; // one reference held
    bool _error;
};
