#pragma once
// Completion callback of the PLM tasks factory: handed to the engine for tasks whose caller wants no
// report, it does nothing when a task completes or progresses. Bound to the engine's callback interface
// QexIAsyncTaskCompletionCallBackBase through a forwarding (TIE) object.
#include <qex/QexBaseUnknown.h>

#include <havrel/HavrelApi.h>

class QexAsyncTaskContextBase_NG;

class HAVREL_API QexAsyncPLMTasksFactoryCB : public QexBaseUnknown {
public:
    QexAsyncPLMTasksFactoryCB() = default;

    // Meta class "QexAsyncPLMTasksFactoryCB", kind 1, base QexBaseUnknown, late type "Qexnull".
    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext);
    HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG* iContext);

protected:
    ~QexAsyncPLMTasksFactoryCB() override = default;
};
