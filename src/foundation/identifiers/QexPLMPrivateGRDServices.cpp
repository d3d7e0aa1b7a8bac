/*
 * Reaches GRD repositories by way of the shared connection service. For a session, a connection
 * instance of the repository is created first; then the connection service is asked for its GRD
 * session interface, which is pointed at the same repository. Loading the default domain, testing
 * a repository name and writing a stream descriptor are separate services that share no state with
 * the session.
 */
#include <havrel/QexPLMPrivateGRDServices.h>

#include <havrel/QexPLMDomain.h>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompGRDSession.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexIPLMCompRecordWrite.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMGRDStreamDesc.h>
#include <havrel/QexPLMHeldService.h>
#include <qex/QexCheck.h>
#include <qex/QexString.h>
#include <qex/QexVVSUrl.h>

namespace {

// The text given to every CreateConnection made here.
const QexString theEmptyText;

// The connection service: its failure, or E_UNEXPECTED when there is none, after a failed check.
HRESULT ConnectionService(QexUloSR<QexIPLMCompConnectionService>& oService) {
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetConnectionService, oService);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(oService))
        return E_UNEXPECTED;
    return S_OK;
}

// The domain is only loaded here: its reference is given back at once.
void ReleaseDomain(QexPLMDomain* domain) {
    domain->Release();
}

} // namespace

HRESULT QexPLMPrivateGRDServices::GetGRDConnectionInstance(QexIPLMCompConnectionInstance** oInstance,
                                                           const QexUnicodeString& iRepository) {
    QexUloSR<QexIPLMCompConnectionService> service;
    if (const HRESULT hr = ConnectionService(service); FAILED(hr))
        return hr;
    return service->CreateConnection(QexPLMRepositoryName(iRepository.str()), theEmptyText, oInstance);
}

HRESULT QexPLMPrivateGRDServices::GetCompGRDSession(QexUloSR<QexIPLMCompGRDSession>& oSession,
                                                    const QexUnicodeString& iRepository) {
    QexUloSR<QexIPLMCompConnectionService> service;
    if (const HRESULT hr = ConnectionService(service); FAILED(hr))
        return hr;
    const QexPLMRepositoryName repository(iRepository.str());
    QexIPLMCompConnectionInstance* created = nullptr;
    const HRESULT hr = service->CreateConnection(repository, theEmptyText, &created);
    // The component keeps what it needs of the instance.
    QexUloSR<QexIPLMCompConnectionInstance> instance;
    // Attached before the result is tested, so an instance delivered along with a failure is still
    // released. Attach takes over the reference that came with the pointer.
    instance.Attach(created);
    if (FAILED(hr) || !instance)
        return hr;
    void* asked = nullptr;
    // The return code is not read: the pointer, null beforehand, decides in the check below. The
    // interface is asked of the connection service itself, not of the new instance.
    service->QueryInterface(IID_QexIPLMCompGRDSession, &asked);
    QexUloSR<QexIPLMCompGRDSession> session;
    session.Attach(static_cast<QexIPLMCompGRDSession*>(asked));
    if (!QEX_CHECK(session))
        return E_UNEXPECTED;
    // The answer does not change the result, but a session that refuses the repository is reported.
    QEX_CHECK(SUCCEEDED(session->SetRepository(repository)));
    // Assigned only after the steps that can fail the call; the caller's reference keeps the
    // session alive once the local ones are gone.
    oSession = session;
    return hr;
}

HRESULT QexPLMPrivateGRDServices::InitDefaultMetadata() {
    QexUloSR<QexIPLMCompMetaDataService> metaData;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetMetaDataService, metaData);
    // Unlike the connection helper above, this makes no check and folds each lookup failure into
    // E_FAIL.
    if (FAILED(hr) || !metaData)
        return E_FAIL;
    QexPLMDomain* domain = nullptr;
    const HRESULT loaded = metaData->LoadDomain(QexString("PRODUCTCFG"), &domain, QexPLMRepositoryName::Null);
    // The reference is given back whether or not the load succeeded, and the load's result is
    // returned even when no domain was delivered.
    if (domain)
        ReleaseDomain(domain);
    return loaded;
}

unsigned char QexPLMPrivateGRDServices::IsGRDRepository(const QexPLMRepositoryName& iRepository) {
    // Built once under the thread-safe initialisation of local statics.
    static const QexPLMRepositoryName grdRepositories[] = {
        QexPLMRepositoryName("PXn"), QexPLMRepositoryName("DTc"), QexPLMRepositoryName("Psp"),
        QexPLMRepositoryName("FXn")};
    for (const QexPLMRepositoryName& name : grdRepositories)
        if (name == iRepository)
            return 1;
    return 0;
}

HRESULT QexPLMPrivateGRDServices::WriteURLInMessage(QexIPLMCompRecordWrite* iRecord,
                                                    QexPLMStreamDescriptor* iDescriptor, QexVVSUrl* iUrl) {
    if (!iRecord || !iDescriptor || !iUrl)
        return E_INVALIDARG;
    // The descriptor is a local object that lives only until this method returns, so a record must
    // not keep its address.
    const QexPLMGRDStreamDesc descriptor(iDescriptor, iUrl->ToUnicodeString());
    return iRecord->SetGRDStreamDescriptor(descriptor);
}
