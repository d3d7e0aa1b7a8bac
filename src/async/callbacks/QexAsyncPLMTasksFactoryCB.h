#pragma once
// Completion callback of the PLM tasks factory: handed to the engine for tasks whose caller wants no
// report, it does nothing when a task completes or progresses. A completion callback of the engine; also
// bound to the engine's callback interface QexIAsyncTaskCompletionCallBackBase through a forwarding (TIE)
// object.
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncPLMTasksFactoryCB : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    QexAsyncPLMTasksFactoryCB() = default;

    // Meta class "QexAsyncPLMTasksFactoryCB", kind 1, base QexIAsyncTaskCompletionCallBackBase, late type
    // "Qexnull".
    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG* iContext) override;

protected:
    ~QexAsyncPLMTasksFactoryCB() override = default;
};
