/*
 * Gives the versioning service through a factory fetched on first use. The factory is shared by
 * all calls, and a first lookup that fails is not repeated.
 */
#include <havrel/QexPLMxVersioningNLVServiceTB.h>

#include <havrel/QexIPLMVersioningNLVServiceFactory.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

QexIPLMVersioningNLVService* QexPLMxVersioningNLVServiceTB::GetToolsFactory() {
    // Filled once under once (thread-safe), then only read.
    static std::once_flag once;
    static QexIPLMVersioningNLVServiceFactory* factory = nullptr;
    if (!QEX_CHECK(
            QexPLMxImplLibrary::FilledOnce(once, factory, QexIPLMVersioningNLVServiceFactory::EntryName)))
        return nullptr;
    return factory->GetService();
}
