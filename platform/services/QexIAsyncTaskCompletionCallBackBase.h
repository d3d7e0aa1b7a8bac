#pragma once
// The task engine's completion-callback interface: the engine reports each finished task once through
// OnTaskCompleted and, when progression is notified, progress through OnTaskProgressed. Reference
// counted; implementations bind to it directly or through a forwarding (TIE) object.
#include <qex/QexBaseUnknown.h>

class QexAsyncTaskContextBase_NG;
class QexMetaClass;

// {6F1C2A9E-4B7D-4E35-9A60-2C8D5E17B043}
extern const GUID IID_QexIAsyncTaskCompletionCallBackBase;

class QexIAsyncTaskCompletionCallBackBase : public QexBaseUnknown {
public:
    static const GUID& ClassId();
    static const char* ClassName();
    static QexMetaClass* MetaObject();

    // 16
    virtual HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) = 0;
    // 17
    virtual HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG* iContext) = 0;
};
