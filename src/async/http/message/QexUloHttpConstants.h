#pragma once
// The process-wide table of the HTTP vocabulary as interned keys, so that methods, header names, MIME
// types and charsets compare by identity. Built on first use; read-only afterwards.
#include <qex/QexUloKeyString.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexUloHttpConstants {
public:
    static constexpr int kCount = 25;
    static const QexUloHttpConstants& s();

    // The keys by their place in the table, 0 "GET" to 24 "HTTP".
    const QexUloKeyString& operator[](int iIndex) const;

    const QexUloKeyString Get{"GET"};
    const QexUloKeyString Head{"HEAD"};
    const QexUloKeyString Options{"OPTIONS"};
    const QexUloKeyString Trace{"TRACE"};
    const QexUloKeyString Delete{"DELETE"};
    const QexUloKeyString Post{"POST"};
    const QexUloKeyString Patch{"PATCH"};
    const QexUloKeyString Put{"PUT"};
    const QexUloKeyString ContentType{"Content-Type"};
    const QexUloKeyString ContentEncoding{"Content-Encoding"};
    const QexUloKeyString Accept{"Accept"};
    const QexUloKeyString SecurityContext{"SecurityContext"};
    const QexUloKeyString CharsetSeparator{"; charset="};
    const QexUloKeyString ApplicationJson{"application/json"};
    const QexUloKeyString ApplicationXml{"application/xml"};
    const QexUloKeyString ApplicationOctetStream{"application/octet-stream"};
    const QexUloKeyString TextPlain{"text/plain"};
    const QexUloKeyString TextHtml{"text/html"};
    const QexUloKeyString TextXml{"text/xml"};
    const QexUloKeyString Utf8{"UTF-8"};
    const QexUloKeyString Utf16{"UTF-16"};
    const QexUloKeyString UsAscii{"US-ASCII"};
    const QexUloKeyString Ascii{"ASCII"};
    const QexUloKeyString Iso88591{"ISO-8859-1"};
    const QexUloKeyString Http{"HTTP"};

    QexUloHttpConstants(const QexUloHttpConstants&) = delete;
    QexUloHttpConstants& operator=(const QexUloHttpConstants&) = delete;

private:
    QexUloHttpConstants() = default;
};
