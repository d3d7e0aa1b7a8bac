#pragma once
// Completion callback of the set pool's registration (mode 0) and release (mode 1) tasks. A registration
// that ran and succeeded hands its sets to the pool, through the pool's publishing slot (it never waits
// for the pool's mutex); anything else changes nothing, so a failed registration leaves the pool empty and
// requests make sets of their own.
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexUloArray.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelApi.h>

class HAVREL_API SetRegistrationCB : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    enum Mode { RegistrationMode = 0, ReleaseMode = 1 };

    SetRegistrationCB(const QexUloArray<QexUuid>& iSets, Mode iMode) : _sets(iSets), _mode(iMode) {}

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

protected:
    ~SetRegistrationCB() override = default;

private:
    QexUloArray<QexUuid> _sets;
    Mode _mode;
};
