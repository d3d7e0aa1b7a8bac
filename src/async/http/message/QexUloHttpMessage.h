#pragma once
// What requests and responses share: their headers, by name, each name's headers in the order they
// were added. Header names and values holding a carriage return or a line feed are refused.
#include <map>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpHeader.h>

class HAVREL_API QexUloHttpMessage : public QexUloSharable {
public:
    // E_INVALIDARG, nothing added, for a header holding CR or LF.
    HRESULT AddHeader(const QexUloHttpHeader& iHeader);
    HRESULT AddHeader(const QexUloKeyString& iName, const QexUnicodeString& iValue);
    bool ContainsHeader(const QexUloKeyString& iName) const;
    std::vector<QexUloHttpHeader> GetHeaders(const QexUloKeyString& iName) const;
    // Every header: the names in collating order, each name's headers in the order they were added.
    std::vector<QexUloHttpHeader> GetAllHeaders() const;
    // Removes the first header equal to the given one.
    void RemoveHeader(const QexUloHttpHeader& iHeader);
    void RemoveHeaders(const QexUloKeyString& iName);
    void RemoveAllHeaders();

protected:
    QexUloHttpMessage() = default;
    ~QexUloHttpMessage() override = default;

private:
    std::map<QexUloKeyString, std::vector<QexUloHttpHeader>> _headers;
};
