/*
 * Supplies a callback that accepts completions and progress reports, does nothing with them and
 * returns S_OK, along with the meta object that describes its type.
 */
#include <havrel/QexAsyncPLMTasksFactoryCB.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>

namespace {
// Published once under the runtime's guard; read without it (acquire).
std::atomic<QexMetaClass*> s_meta{nullptr};
} // namespace

QexMetaClass* QexAsyncPLMTasksFactoryCB::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexAsyncPLMTasksFactoryCB",
                                                   &QexIAsyncTaskCompletionCallBackBase::MetaObject,
                                                   "Qexnull", sizeof(QexAsyncPLMTasksFactoryCB));
}

QexMetaClass* QexAsyncPLMTasksFactoryCB::GetMetaObject() const {
    // When the builder returns null the base class's meta object is used, so the object is then
    // described as its base.
    QexMetaClass* meta = MetaObject();
    return meta ? meta : QexAsyncTaskCompletionCallBackBase_NG::GetMetaObject();
}

HRESULT QexAsyncPLMTasksFactoryCB::OnTaskCompleted(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

HRESULT QexAsyncPLMTasksFactoryCB::OnTaskProgressed(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
