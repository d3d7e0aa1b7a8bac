/*
 * Answers whether a repository is connected by counting the instances listed through the metadata
 * service that the component services already hold.
 */
#include <havrel/QexPLMConnectionToolsPrivate.h>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectionTools.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>

HRESULT QexPLMConnectionToolsPrivate::_ListOfConnectedProviderInst(
    const QexPLMRepositoryName& iRepository, QexUloList<QexIPLMCompConnectionInstance>& oInstances) {
    // Entries left from an earlier call would be counted as connections, so a filled list is
    // refused.
    if (!QEX_CHECK(oInstances.IsEmpty()))
        return E_INVALIDARG;
    QexIPLMCompMetaDataService* metaData = QexPLMComponentServices::_AccessMetaDataService();
    if (!metaData) {
        if (QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write(
                "ADP", "Info", "ADP",
                "QexPLMConnectionToolsPrivate::_ListOfConnectedProviderInst(...) - piMetadata == NULL.");
        // Having no service yet counts as success: the list stays empty and IsConnectedTo gives 0.
        return S_OK;
    }
    return QexPLMConnectionTools::ListConnectedThrough(metaData, iRepository, oInstances);
}

unsigned char QexPLMConnectionToolsPrivate::IsConnectedTo(const QexPLMRepositoryName& iRepository) {
    QexUloList<QexIPLMCompConnectionInstance> instances;
    _ListOfConnectedProviderInst(iRepository, instances);
    // Two connected instances give 0, just as none does.
    return instances.Size() == 1 ? 1 : 0;
}
