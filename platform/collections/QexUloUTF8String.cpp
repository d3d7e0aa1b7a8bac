/*
 * Construction and copying all go through AllocatePayload, which makes the buffer before any bytes
 * are copied into it.
 */
#include <qex/QexUloUTF8String.h>

#include <cstring>
#include <new>

QexUloUTF8String::QexUloUTF8String(std::string_view utf8) {
    if (char* payload = AllocatePayload(utf8.size()))
        std::memcpy(payload, utf8.data(), utf8.size());
}

QexUloUTF8String::QexUloUTF8String(const QexUloUTF8String& other) : QexUloUTF8String(other.View()) {}

QexUloUTF8String& QexUloUTF8String::operator=(const QexUloUTF8String& other) {
    if (this != &other) {
        QexUloUTF8String copy(other);
        *this = std::move(copy);
    }
    return *this;
}

char* QexUloUTF8String::AllocatePayload(std::size_t size) {
    // The extra byte is zeroed with the rest, so a caller filling only size bytes leaves the
    // terminating NUL.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 1]());
    if (!bytes)
        return nullptr;
    _bytes = std::move(bytes);
    _length = size;
    return _bytes.get();
}
