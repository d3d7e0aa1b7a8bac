#pragma once
// The answer of a massive link: the store's receipt, from the "fileref" rows (the last one wins).
// Without a receipt the link failed, so that nothing empty is written into the transaction.
#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQCallBack.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexMassiveLinkInternalCallBack : public QexIXZUQCallBack {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* iAnswer) override;
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override;

    HRESULT GetStatus() const { return _status; }
    const QexUnicodeString& GetReceipt() const { return _receipt; }

private:
    QexUnicodeString _receipt;
    HRESULT _status = E_FAIL;
};
