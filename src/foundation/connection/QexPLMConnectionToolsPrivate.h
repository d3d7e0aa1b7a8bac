#pragma once
// Connection answers that never create the adapter component: before any component service was asked
// for, there is nothing connected.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloList.h>

class QexIPLMCompConnectionInstance;

class HAVREL_API QexPLMConnectionToolsPrivate {
public:
    QexPLMConnectionToolsPrivate() = delete;

    // 1 when exactly one instance of the repository is connected.
    static unsigned char IsConnectedTo(const QexPLMRepositoryName& iRepository);

private:
    // As QexPLMConnectionTools::ListOfConnectedProviderInst, through the cached metadata service only:
    // S_OK and nothing when there is none yet.
    static HRESULT _ListOfConnectedProviderInst(const QexPLMRepositoryName& iRepository,
                                                QexUloList<QexIPLMCompConnectionInstance>& oInstances);
};
