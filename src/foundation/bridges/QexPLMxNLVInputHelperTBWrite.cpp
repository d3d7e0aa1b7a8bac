/*
 * Makes write-request builders through a factory fetched on first use. The lookup has one attempt:
 * a null factory stays null, so later calls fail too, even if the library turns up afterwards.
 */
#include <havrel/QexPLMxNLVInputHelperTBWrite.h>

#include <havrel/QexIPLMNLVInputHelperFactoryWrite.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

QexIPLMNLVInputHelperWrite*
QexPLMxNLVInputHelperTBWrite::GetToolsFactory(const QexUloKeyString& iRequestKey) {
    // Filled once under once (thread-safe), then only read.
    static std::once_flag once;
    static QexIPLMNLVInputHelperFactoryWrite* factory = nullptr;
    if (!QEX_CHECK(
            QexPLMxImplLibrary::FilledOnce(once, factory, QexIPLMNLVInputHelperFactoryWrite::EntryName)))
        return nullptr;
    return factory->CreateHelper(iRequestKey);
}
