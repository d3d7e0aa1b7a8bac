/*
 * Stores the parts of a status line as given, without a range check on the code, and joins them
 * into text.
 */
#include <havrel/QexUloHttpStatusLine.h>

#include <string>

QexUloHttpStatusLine::QexUloHttpStatusLine(const QexUloHttpProtocolVersion& iVersion,
                                           std::int32_t iStatusCode)
    : _version(iVersion), _statusCode(iStatusCode) {}

QexUloHttpStatusLine::QexUloHttpStatusLine(const QexUloHttpProtocolVersion& iVersion,
                                           std::int32_t iStatusCode, const QexUnicodeString& iReasonPhrase)
    : _version(iVersion), _reasonPhrase(iReasonPhrase), _statusCode(iStatusCode) {}

QexUnicodeString QexUloHttpStatusLine::ToString() const {
    QexUnicodeString text = _version.ToString();
    text += " ";
    text += std::to_string(_statusCode);
    // Written even when the phrase is empty, so code 200 without one gives "HTTP/1.1 200 " and the
    // line end.
    text += " ";
    text += _reasonPhrase;
    text += "\r\n";
    return text;
}
