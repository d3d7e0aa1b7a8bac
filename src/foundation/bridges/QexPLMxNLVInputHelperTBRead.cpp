#include <havrel/QexPLMxNLVInputHelperTBRead.h>

#include <havrel/QexIPLMNLVInputHelperFactoryRead.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

QexIPLMNLVInputHelperRead* QexPLMxNLVInputHelperTBRead::GetToolsFactory(const QexUloKeyString& iRequestKey) {
    // Filled once under once (thread-safe), then only read.
    static std::once_flag once;
    static QexIPLMNLVInputHelperFactoryRead* factory = nullptr;
    if (!QEX_CHECK(
            QexPLMxImplLibrary::FilledOnce(once, factory, QexIPLMNLVInputHelperFactoryRead::EntryName)))
        return nullptr;
    return factory->CreateHelper(iRequestKey);
}

QexIPLMNLVInputHelperRead* QexPLMxNLVInputHelperTBRead::GetToolsFactory(QexIPLMNLVInputHelperRead* iModel) {
    // A slot of its own, filled once under once (thread-safe), then only read.
    static std::once_flag once;
    static QexIPLMNLVInputHelperFactoryRead* factory = nullptr;
    if (!QEX_CHECK(
            QexPLMxImplLibrary::FilledOnce(once, factory, QexIPLMNLVInputHelperFactoryRead::EntryName)))
        return nullptr;
    return factory->CopyHelper(iModel);
}
