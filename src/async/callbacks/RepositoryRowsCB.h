#pragma once
// The shared part of the repository answer callbacks: a status, E_FAIL until an answer was read, and a
// failure entry that leaves it so.
#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQCallBack.h>

class HAVREL_API RepositoryRowsCB : public QexIXZUQCallBack {
public:
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return S_OK; }
    HRESULT OnTaskFailed() override {
        _status = E_FAIL;
        return S_OK;
    }
    HRESULT GetStatus() const { return _status; }

protected:
    HRESULT _status = E_FAIL;
};
