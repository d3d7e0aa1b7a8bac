#pragma once
// An HTTP protocol version: protocol name, major and minor number ("HTTP/1.1").
#include <cstdint>

#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexUloHttpProtocolVersion {
public:
    QexUloHttpProtocolVersion() = default;
    QexUloHttpProtocolVersion(const QexUloKeyString& iName, std::int32_t iMajor, std::int32_t iMinor);
    QexUloHttpProtocolVersion(const QexUloHttpProtocolVersion&) = default;
    QexUloHttpProtocolVersion& operator=(const QexUloHttpProtocolVersion&) = default;
    virtual ~QexUloHttpProtocolVersion() = default;

    const QexUloKeyString& GetProtocol() const { return _name; }
    std::int32_t GetMajor() const { return _major; }
    std::int32_t GetMinor() const { return _minor; }
    bool IsNull() const { return _name.IsEmpty() && _major == 0 && _minor == 0; }
    // name "/" major "." minor
    QexUnicodeString ToString() const;
    // Name in collating order, then major, then minor: -1, 0 or 1.
    int Compare(const QexUloHttpProtocolVersion& iOther) const;
    std::uint32_t ComputeHashKey() const;

private:
    QexUloKeyString _name;
    std::int32_t _major = 0;
    std::int32_t _minor = 0;
};
