#pragma once
// The answer of a session loading: the JSON document names the session and lists its branches.
#include <havrel/HavrelApi.h>
#include <havrel/QexIJSONCallBack.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API RepositorySessionCB : public QexIJSONCallBack {
public:
    explicit RepositorySessionCB(const QexUnicodeString& iSessionName) : _sessionName(iSessionName) {}

    // E_UNEXPECTED for another session's document or a branch without identifiers.
    HRESULT OnAnswer(QexUloAny& iDocument) override;
    HRESULT OnSecondAnswer(QexUloAny&) override { return S_OK; }
    HRESULT OnTaskFailed() override {
        _status = E_FAIL;
        return S_OK;
    }
    HRESULT GetStatus() const { return _status; }
    const QexUloArray<RepositoryBranchDef>& GetBranches() const { return _branches; }

private:
    QexUnicodeString _sessionName;
    HRESULT _status = E_FAIL;
    QexUloArray<RepositoryBranchDef> _branches;
};
