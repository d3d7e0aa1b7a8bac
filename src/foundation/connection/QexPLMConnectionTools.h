#pragma once
// Answers about the adapter component's current connections: the connected provider instances and
// descriptors of a repository, the server address, the physical repository, the security context and
// its UUID, the tenant of a cloud connection. Nothing is kept: every answer is read again from the
// connection service and from the connection parameters of each connection.
//
// List outputs must be empty on entry (E_INVALIDARG, the list left as it was) unless said otherwise;
// a list is left empty when the operation fails. A pointer output must be null on entry. An S_FALSE
// answer ("more than one, the first is given") carries a reference too: release it as on S_OK.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class QexIPLMCompConnectionInstance;
class QexIPLMCompMetaDataService;
class QexIPLMCompContentMngtInstance;
class QexIPLMProviderDesc;
class QexIPLMProviderMgr;
class QexIVDUnicodeStringHTab;

class HAVREL_API QexPLMConnectionTools {
public:
    QexPLMConnectionTools() = delete;

    // The connected instances of the repository (the null name: all), in the connection service's order.
    static HRESULT ListOfConnectedProviderInst(const QexPLMRepositoryName& iRepository,
                                               QexUloList<QexIPLMCompConnectionInstance>& oInstances);
    // The descriptors of the providers connected for the repository (the null name: all), in the
    // provider manager's order; E_FAIL when the manager knows no provider at all.
    static HRESULT ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                               QexUloList<QexIPLMProviderDesc>& oProviders);
    static HRESULT ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                               QexIPLMProviderMgr* iMgr,
                                               QexUloList<QexIPLMProviderDesc>& oProviders);
    // The repository names of those providers, appended to oNames (which need not be empty).
    static HRESULT ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                               QexListValQexUnicodeString& oNames);
    static HRESULT ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                               QexIPLMProviderMgr* iMgr, QexListValQexUnicodeString& oNames);
    // 1 when exactly one instance of the repository is connected.
    static unsigned char IsConnectedTo(const QexPLMRepositoryName& iRepository);
    // The first connected provider of the repository: S_OK, S_FALSE when there are more, E_FAIL for none.
    static HRESULT GetConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                            QexIPLMProviderDesc*& oProvider);
    // The first connected "PLM1" instance as content-management instance: S_OK, S_FALSE when there are
    // more, E_FAIL for none.
    static HRESULT GetConnectedContentMngtInstance(QexIPLMCompContentMngtInstance*& oInstance);
    static HRESULT ListOfConnectedContentMngtInstance(QexUloList<QexIPLMCompContentMngtInstance>& oInstances);
    // "PhysRepo.Id" of the only connected instance of the repository; empty otherwise.
    static QexUnicodeString GetDatabaseId(const QexPLMRepositoryName& iRepository);
    // The repository names of all connected providers joined by "|", appended to oRepositories.
    static HRESULT GetRepoOfAllConnectedProv(QexUnicodeString& oRepositories);
    // protocol://name:port/URI of the first connected "PLM1" instance; an absent parameter reads as
    // empty (a failed check then says the address is unusable).
    static HRESULT GetDovraneUrl(QexUnicodeString& oUrl);
    // "Security.Context" of the only connected instance of the repository; "PLM1" needs one.
    static HRESULT GetSecurityContext(const QexPLMRepositoryName& iRepository, QexUnicodeString& oContext);
    // Context and UUID of the only connected provider of the repository; none gives S_OK and two empty
    // texts, more than one E_FAIL.
    static HRESULT GetSecurityContextAndUuid(const QexPLMRepositoryName& iRepository,
                                             QexUnicodeString& oContext, QexUnicodeString& oUuid);
    // The context, followed by "|" and the UUID when the UUID is not empty.
    static HRESULT GetSecurityContextWithUuid(const QexPLMRepositoryName& iRepository,
                                              QexUnicodeString& oText);
    static HRESULT GetSecurityContextWithUuid(QexIPLMProviderDesc* iProvider, QexUnicodeString& oText);
    // The six security values of the connection parameters, checked against each other.
    static HRESULT GetSecurityInfos(const QexPLMRepositoryName& iRepository, QexUnicodeString& oUser,
                                    QexUnicodeString& oContext, QexUnicodeString& oContextUuid,
                                    QexUnicodeString& oRole, QexUnicodeString& oOrganization,
                                    QexUnicodeString& oProject);
    static HRESULT GetSecurityInfos(QexIPLMProviderDesc* iProvider, QexUnicodeString& oUser,
                                    QexUnicodeString& oContext, QexUnicodeString& oContextUuid,
                                    QexUnicodeString& oRole, QexUnicodeString& oOrganization,
                                    QexUnicodeString& oProject);
    // Writes the six values into the table; a user already there must be the same one (else E_UNEXPECTED,
    // nothing written).
    static HRESULT SetSecurityInfos(const QexUnicodeString& iUser, const QexUnicodeString& iContext,
                                    const QexUnicodeString& iContextUuid, const QexUnicodeString& iRole,
                                    const QexUnicodeString& iOrganization, const QexUnicodeString& iProject,
                                    QexIVDUnicodeStringHTab& ioTable);
    // "OnlineInstance" of the only instance of the repository, when it is a "PLM1" instance and the value
    // is neither empty nor "OnPremise"; empty otherwise.
    static QexUnicodeString GetTenant(const QexPLMRepositoryName& iRepository);
    static unsigned char IsOnCloud(const QexPLMRepositoryName& iRepository);
    // The same, asking the instance to be connected.
    static unsigned char IsConnectedToCloud(const QexPLMRepositoryName& iRepository);

private:
    friend class QexPLMConnectionToolsPrivate;

    // The connected instances listed by the connection service reached through the metadata service.
    static HRESULT ListConnectedThrough(QexIPLMCompMetaDataService* iMetaData,
                                        const QexPLMRepositoryName& iRepository,
                                        QexUloList<QexIPLMCompConnectionInstance>& oInstances);
    static HRESULT _GetSecurityContext(QexIPLMProviderDesc* iProvider, QexUnicodeString& oContext);
    static HRESULT _GetSecurityContextUuid(QexIPLMProviderDesc* iProvider, QexUnicodeString& oUuid);
    static QexUnicodeString _GetTenant(unsigned char iConnected, const QexPLMRepositoryName& iRepository);
    static unsigned char _IsOnCloud(unsigned char iConnected, const QexPLMRepositoryName& iRepository);
};
