/*
 * Sets a request's defaults and composes its request line, taking the method from the concrete
 * class.
 */
#include <havrel/QexUloHttpRequest.h>

#include <havrel/QexUloHttpConstants.h>

QexUloHttpRequest::QexUloHttpRequest(const QexUnicodeString& iURL)
    : _version(QexUloHttpConstants::s().Http, 1, 1), _url(iURL), _serviceName("NotDefined") {}

// Adds no line end, unlike the status line's ToString.
QexUnicodeString QexUloHttpRequest::GetRequestLine() const {
    QexUnicodeString line = GetMethod().GetText();
    line += " ";
    line += _url;
    line += " ";
    line += _version.ToString();
    return line;
}
