#pragma once
// A UTF-8 string whose payload is exactly its byte length and is always followed by one NUL byte, so
// that it can be handed to C interfaces as is. The payload is made with a size first and filled after.
#include <cstddef>
#include <memory>
#include <string_view>

class QexUloUTF8String {
public:
    QexUloUTF8String() = default;
    explicit QexUloUTF8String(std::string_view utf8);
    QexUloUTF8String(const QexUloUTF8String& other);
    QexUloUTF8String& operator=(const QexUloUTF8String& other);
    QexUloUTF8String(QexUloUTF8String&&) noexcept = default;
    QexUloUTF8String& operator=(QexUloUTF8String&&) noexcept = default;

    // Replaces the payload by size zero bytes followed by NUL and gives it for filling; null (and the
    // string left as it was) when the memory cannot be had.
    char* AllocatePayload(std::size_t size);

    // The payload, NUL-terminated ("" when empty).
    const char* GetPayload() const { return _bytes ? _bytes.get() : ""; }
    std::size_t GetLengthInByte() const { return _length; }
    bool IsEmpty() const { return _length == 0; }
    std::string_view View() const { return {GetPayload(), _length}; }

    friend bool operator==(const QexUloUTF8String& a, std::string_view b) { return a.View() == b; }

private:
    std::unique_ptr<char[]> _bytes;
    std::size_t _length = 0;
};
