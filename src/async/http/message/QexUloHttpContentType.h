#pragma once
// A content type: MIME type and charset as interned keys (the empty key for none). Made only through
// its factories and Create functions, which refuse parts holding a double quote, a comma or a semicolon.
//
// The XML and HTML factories keep their historical ISO-8859-1 charset; bodies the library writes are
// UTF-8, so library code labels them with Create(type, UTF-8) instead (see docs/decisions.md).
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class QexUloHttpHeader;

class HAVREL_API QexUloHttpContentType {
public:
    QexUloHttpContentType(const QexUloHttpContentType&) = default;
    QexUloHttpContentType& operator=(const QexUloHttpContentType&) = default;
    virtual ~QexUloHttpContentType() = default;

    // From a "Content-Type" header: "type" or "type; charset=cs". E_INVALIDARG for another header, an
    // empty value or an invalid part; oType is unchanged then.
    static HRESULT Create(const QexUloHttpHeader& iHeader, QexUloHttpContentType& oType);
    static HRESULT Create(const QexUloKeyString& iMimeType, const QexUloKeyString& iCharset,
                          QexUloHttpContentType& oType);
    static HRESULT Create(const QexUloKeyString& iMimeType, QexUloHttpContentType& oType);
    // False for a text holding a double quote, a comma or a semicolon.
    static bool IsValid(const QexUloKeyString& iKey);

    static const QexUloHttpContentType& CreateApplicationJson();
    static const QexUloHttpContentType& CreateApplicationXml();
    static const QexUloHttpContentType& CreateApplicationOctetStream();
    static const QexUloHttpContentType& CreateTextHtml();
    static const QexUloHttpContentType& CreateTextPlain();
    static const QexUloHttpContentType& CreateTextXml();
    static const QexUloHttpContentType& CreateNull();

    const QexUloKeyString& GetMimeType() const { return _mimeType; }
    const QexUloKeyString& GetCharset() const { return _charset; }
    bool IsNull() const { return _mimeType.IsEmpty(); }
    // type, then "; charset=" and the charset when there is one.
    QexUnicodeString ToString() const;

private:
    QexUloHttpContentType(const QexUloKeyString& iMimeType, const QexUloKeyString& iCharset);

    QexUloKeyString _mimeType;
    QexUloKeyString _charset;
};
