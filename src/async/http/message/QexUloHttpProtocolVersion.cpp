/*
 * Formats, orders and hashes a protocol version from the same three fields.
 */
#include <havrel/QexUloHttpProtocolVersion.h>

#include <string>

QexUloHttpProtocolVersion::QexUloHttpProtocolVersion(const QexUloKeyString& iName, std::int32_t iMajor,
                                                     std::int32_t iMinor)
    : _name(iName), _major(iMajor), _minor(iMinor) {}

QexUnicodeString QexUloHttpProtocolVersion::ToString() const {
    QexUnicodeString text = _name.GetText();
    text += "/";
    text += std::to_string(_major);
    text += ".";
    text += std::to_string(_minor);
    return text;
}

// The numbers are compared as integers, so 1.10 sorts after 1.9. Using less-than instead of a
// subtraction avoids overflow.
int QexUloHttpProtocolVersion::Compare(const QexUloHttpProtocolVersion& iOther) const {
    if (const int c = _name.SortCompare(iOther._name))
        return c;
    if (_major != iOther._major)
        return _major < iOther._major ? -1 : 1;
    if (_minor != iOther._minor)
        return _minor < iOther._minor ? -1 : 1;
    return 0;
}

// The casts keep the arithmetic unsigned, so it wraps. Name hash 0 with version 1.1 gives (31 * 31
// + 1) * 31 + 1 = 29823.
std::uint32_t QexUloHttpProtocolVersion::ComputeHashKey() const {
    return ((_name.ComputeHashKey() + 31u) * 31u + static_cast<std::uint32_t>(_major)) * 31u +
           static_cast<std::uint32_t>(_minor);
}
