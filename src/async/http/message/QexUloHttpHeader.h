#pragma once
// One HTTP header: an interned name and a text value.
#include <cstdint>

#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexUloHttpHeader {
public:
    QexUloHttpHeader() = default;
    QexUloHttpHeader(const QexUloKeyString& iName, const QexUnicodeString& iValue);
    QexUloHttpHeader(const QexUloHttpHeader&) = default;
    QexUloHttpHeader& operator=(const QexUloHttpHeader&) = default;
    virtual ~QexUloHttpHeader() = default;

    const QexUloKeyString& GetName() const { return _name; }
    const QexUnicodeString& GetValue() const { return _value; }
    bool IsNull() const { return _name.IsEmpty(); }
    // name ": " value
    QexUnicodeString ToString() const;
    // By name in collating order, then by value: -1, 0 or 1.
    int Compare(const QexUloHttpHeader& iOther) const;
    std::uint32_t ComputeHashKey() const;
    // False when the name or the value holds a carriage return or a line feed: such a header would
    // let its text start another header line, so it is never sent.
    bool IsSafe() const;

    friend bool operator==(const QexUloHttpHeader& a, const QexUloHttpHeader& b) { return a.Compare(b) == 0; }

private:
    QexUloKeyString _name;
    QexUnicodeString _value;
};
