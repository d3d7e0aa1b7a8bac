/*
 * Gives the callback interface its identifier and its metaclass. The class name is read from the
 * metaclass, so asking for the name first also builds the metaclass.
 */
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>

#include <qex/QexMetaObjects.h>

const GUID IID_QexIAsyncTaskCompletionCallBackBase = {
    0x6F1C2A9E, 0x4B7D, 0x4E35, {0x9A, 0x60, 0x2C, 0x8D, 0x5E, 0x17, 0xB0, 0x43}};

const GUID& QexIAsyncTaskCompletionCallBackBase::ClassId() {
    return IID_QexIAsyncTaskCompletionCallBackBase;
}

QexMetaClass* QexIAsyncTaskCompletionCallBackBase::MetaObject() {
    // Built once, at first use, under the thread-safe initialisation of local statics.
    static QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(
        IID_QexIAsyncTaskCompletionCallBackBase, QexBaseUnknown::MetaObject(),
        "QexIAsyncTaskCompletionCallBackBase", "System");
    // The same pointer is returned on each call, so callers share one metaclass object.
    return meta;
}

const char* QexIAsyncTaskCompletionCallBackBase::ClassName() {
    return MetaObject()->ClassName();
}
