/*
 * Forwards the runtime's questions about connections to the static connection tools and hands out
 * one shared object that answers them.
 */
#include <havrel/QexPLMConnectionToolsBridge.h>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexPLMConnectionTools.h>
#include <qex/QexCheck.h>

int QexPLMConnectionToolsBridge::GetNumberOfConnectedInstances() {
    QexUloList<QexIPLMCompConnectionInstance> instances;
    if (!QEX_CHECK(SUCCEEDED(
            QexPLMConnectionTools::ListOfConnectedProviderInst(QexPLMRepositoryName::Null, instances))))
        return 0;
    return instances.Size();
}

bool QexPLMConnectionToolsBridge::IsConnectedTo(const QexUnicodeString& iRepository) {
    // Only the answer 1 counts as connected; any other value gives false.
    return QexPLMConnectionTools::IsConnectedTo(QexPLMRepositoryName(iRepository.str())) == 1;
}

void GetPLMConnectionTools(void** oTools) {
    // Built once under the thread-safe initialisation of local statics.
    static QexPLMConnectionToolsBridge bridge;
    // The cast comes before the conversion to void*, so the address is that of the interface the
    // caller converts back to.
    if (oTools)
        *oTools = static_cast<QexIIVDConnectionTools*>(&bridge);
}
