/*
 * Holds the three parts as a plain value that can be copied. There are no setters, so a status
 * line changes only when another is assigned to it as a whole.
 */
#pragma once
// The status line of an HTTP response: protocol version, status code and reason phrase.
#include <cstdint>

#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpProtocolVersion.h>

class HAVREL_API QexUloHttpStatusLine {
public:
    // Leaves the reason phrase empty.
    QexUloHttpStatusLine(const QexUloHttpProtocolVersion& iVersion, std::int32_t iStatusCode);
    QexUloHttpStatusLine(const QexUloHttpProtocolVersion& iVersion, std::int32_t iStatusCode,
                         const QexUnicodeString& iReasonPhrase);
    QexUloHttpStatusLine(const QexUloHttpStatusLine&) = default;
    QexUloHttpStatusLine& operator=(const QexUloHttpStatusLine&) = default;
    virtual ~QexUloHttpStatusLine() = default;

    const QexUloHttpProtocolVersion& GetProtocolVersion() const { return _version; }
    std::int32_t GetStatusCode() const { return _statusCode; }
    const QexUnicodeString& GetReasonPhrase() const { return _reasonPhrase; }
    // version " " code " " phrase "\r\n"
    QexUnicodeString ToString() const;

private:
    QexUloHttpProtocolVersion _version;
    QexUnicodeString _reasonPhrase;
    // Has no default value; each constructor that takes a version sets it, and there is no default
    // constructor that could leave it unset.
    std::int32_t _statusCode;
};
