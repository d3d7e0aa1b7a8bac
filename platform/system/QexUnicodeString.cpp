#include <qex/QexUnicodeString.h>

#include <qex/QexTextHash.h>

int QexUnicodeString::GetLengthInChar() const {
    int count = 0;
    for (unsigned char c : _text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

int QexUnicodeString::SortCompare(const QexUnicodeString& other) const {
    // UTF-8 byte order is code point order.
    const int c = _text.compare(other._text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::uint32_t QexUnicodeString::ComputeHashKey() const { return QexTextHash(_text); }
