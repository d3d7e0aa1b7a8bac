#pragma once
// Builds a URL from a base, appended path pieces and query parameters. Parameter names and values are
// percent-encoded, so that a value holding "&", "=", "#", "?" or a blank cannot change the query; a
// caller holding text already encoded turns the encoding off.
#include <map>

#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexUloHttpURLBuilder {
public:
    QexUloHttpURLBuilder() = default;
    explicit QexUloHttpURLBuilder(const QexUnicodeString& iBaseURL);
    QexUloHttpURLBuilder(const QexUloHttpURLBuilder&) = default;
    QexUloHttpURLBuilder& operator=(const QexUloHttpURLBuilder&) = default;
    virtual ~QexUloHttpURLBuilder() = default;

    // Appends to the base URL as is (no separator added).
    void Append(const QexUnicodeString& iText);
    // Enters the pair; a second value for a name replaces the first.
    void AddParameter(const QexUnicodeString& iName, const QexUnicodeString& iValue);
    // On by default.
    void SetEncodeParameters(bool iEncode) { _encode = iEncode; }
    // The base, then "?" before the first parameter and "&" before the others, each "name=value",
    // names in collating order.
    QexUnicodeString Build() const;

private:
    QexUnicodeString _baseURL;
    std::map<QexUnicodeString, QexUnicodeString> _parameters;
    bool _encode = true;
};
