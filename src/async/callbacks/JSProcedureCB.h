#pragma once
// The answer callback of a JS-procedure run by the request services: keeps the document and a status.
#include <havrel/HavrelApi.h>
#include <havrel/QexIJSONCallBack.h>
#include <qex/QexUloAny.h>

class HAVREL_API JSProcedureCB : public QexIJSONCallBack {
public:
    HRESULT OnAnswer(QexUloAny& iDocument) override;
    HRESULT OnSecondAnswer(QexUloAny&) override { return S_OK; }
    HRESULT OnTaskFailed() override;

    // E_FAIL until an answer came, then 0.
    HRESULT GetStatus() const { return _status; }
    const QexUloAny& GetResult() const { return _result; }

private:
    HRESULT _status = E_FAIL;
    QexUloAny _result;
};
