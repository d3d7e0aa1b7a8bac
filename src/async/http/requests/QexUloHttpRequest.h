#pragma once
// An HTTP request: method, URL, protocol version (HTTP/1.1 unless set), headers, and the service it is
// meant for ("NotDefined" for a plain request), with the extension types of its request and answer.
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpMessage.h>
#include <havrel/QexUloHttpProtocolVersion.h>

class HAVREL_API QexUloHttpRequest : public QexUloHttpMessage {
public:
    virtual const QexUloKeyString& GetMethod() const = 0;

    const QexUnicodeString& GetURL() const { return _url; }
    void SetURL(const QexUnicodeString& iURL) { _url = iURL; }
    const QexUnicodeString& GetServiceName() const { return _serviceName; }
    void SetServiceName(const QexUnicodeString& iName) { _serviceName = iName; }
    const QexUnicodeString& GetRequestExtType() const { return _requestExtType; }
    void SetRequestExtType(const QexUnicodeString& iType) { _requestExtType = iType; }
    const QexUnicodeString& GetAnswerExtType() const { return _answerExtType; }
    void SetAnswerExtType(const QexUnicodeString& iType) { _answerExtType = iType; }
    const QexUloHttpProtocolVersion& GetProtocolVersion() const { return _version; }
    void SetProtocolVersion(const QexUloHttpProtocolVersion& iVersion) { _version = iVersion; }
    // method " " URL " " version
    QexUnicodeString GetRequestLine() const;

protected:
    explicit QexUloHttpRequest(const QexUnicodeString& iURL);
    ~QexUloHttpRequest() override = default;

private:
    QexUloHttpProtocolVersion _version;
    QexUnicodeString _url;
    QexUnicodeString _serviceName;
    QexUnicodeString _requestExtType;
    QexUnicodeString _answerExtType;
};
