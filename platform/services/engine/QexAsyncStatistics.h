#pragma once
// Base of request statistics: a name and a JSON form.
#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

class QexUloJsonObject;

class QexAsyncStatistics : public QexUloSharable {
public:
    ~QexAsyncStatistics() override;
    virtual void SetName(const QexUnicodeString& iName);
    virtual const QexUnicodeString& GetName() const;
    // Replaces the object's content with the statistics. E_NOTIMPL here.
    virtual HRESULT GetJson(QexUloJsonObject& oJson);
    // Adds another object's figures. E_NOTIMPL here.
    virtual HRESULT AddStatistics(QexAsyncStatistics& iOther);

private:
    QexUnicodeString _name;
};
