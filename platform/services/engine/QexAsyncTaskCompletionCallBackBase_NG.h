#pragma once
// Base of the engine's completion callbacks. The engine calls OnTaskCompleted once per finished task
// (and once more for a finished builder group), and OnTaskProgressed when progression is notified; the
// calls on one callback object never overlap. Both answer S_OK here.
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>

class QexAsyncTaskCompletionCallBackBase_NG : public QexIAsyncTaskCompletionCallBackBase {
public:
    QexAsyncTaskCompletionCallBackBase_NG() = default;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    using QexBaseUnknown::QueryInterface;

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG* iContext) override;

protected:
    ~QexAsyncTaskCompletionCallBackBase_NG() override;
};
