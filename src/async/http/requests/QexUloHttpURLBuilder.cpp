/*
 * Collects a base and parameters, and joins them only in Build, which changes nothing and can be
 * called repeatedly.
 */
#include <havrel/QexUloHttpURLBuilder.h>

#include <qex/QexSysURLEncode.h>

QexUloHttpURLBuilder::QexUloHttpURLBuilder(const QexUnicodeString& iBaseURL) : _baseURL(iBaseURL) {}

void QexUloHttpURLBuilder::Append(const QexUnicodeString& iText) {
    _baseURL += iText;
}

void QexUloHttpURLBuilder::AddParameter(const QexUnicodeString& iName, const QexUnicodeString& iValue) {
    _parameters[iName] = iValue;
}

QexUnicodeString QexUloHttpURLBuilder::Build() const {
    QexUnicodeString url = _baseURL;
    bool first = true;
    // Base "/p" with b=1 and then a=2 gives "/p?a=2&b=1"; without parameters the base comes back
    // unchanged.
    for (const auto& [name, value] : _parameters) {
        url += first ? "?" : "&";
        first = false;
        // The encoding setting is read here, so it applies to parameters added earlier too.
        url += _encode ? QexUnicodeString(QexSysURLEncode(name)) : name;
        url += "=";
        url += _encode ? QexUnicodeString(QexSysURLEncode(value)) : value;
    }
    return url;
}
