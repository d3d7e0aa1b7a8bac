/*
 * Formats, orders, hashes and checks a single header; the check for line breaks covers name and
 * value alike.
 */
#include <havrel/QexUloHttpHeader.h>

#include <string_view>

namespace {
// Either character alone counts, not just the pair.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}
} // namespace

QexUloHttpHeader::QexUloHttpHeader(const QexUloKeyString& iName, const QexUnicodeString& iValue)
    : _name(iName), _value(iValue) {}

QexUnicodeString QexUloHttpHeader::ToString() const {
    QexUnicodeString text = _name.GetText();
    text += ": ";
    text += _value;
    return text;
}

int QexUloHttpHeader::Compare(const QexUloHttpHeader& iOther) const {
    if (const int c = _name.SortCompare(iOther._name))
        return c;
    return _value.SortCompare(iOther._value);
}

// Unsigned arithmetic wraps on overflow. Name hash 1 and value hash 2 give (1 + 31) * 31 + 2 =
// 994.
std::uint32_t QexUloHttpHeader::ComputeHashKey() const {
    return (_name.ComputeHashKey() + 31u) * 31u + _value.ComputeHashKey();
}

bool QexUloHttpHeader::IsSafe() const {
    return !HasLineBreak(_name.GetText()) && !HasLineBreak(_value);
}
