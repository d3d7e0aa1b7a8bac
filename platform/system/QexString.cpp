#include <qex/QexString.h>

#include <qex/QexTextHash.h>

int QexString::_SortCUS(const QexString& other) const {
    const int c = _bytes.compare(other._bytes);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::uint32_t QexString::ComputeHashKey() const { return QexTextHash(_bytes); }
