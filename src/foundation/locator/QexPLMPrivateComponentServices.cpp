/*
 * Reaches two callback interfaces by asking the adapter's connection service for them with
 * QueryInterface. The out-pointer getters share one template, and the getters that return a
 * pointer wrap those and drop the error code.
 */
#include <havrel/QexPLMPrivateComponentServices.h>

#include <havrel/QexIPLMCompCallbackMgr.h>
#include <havrel/QexIPLMCompCallbackPublisher.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexPLMComponentServices.h>

namespace {

// Writes *out only after QueryInterface succeeds, so a failed call leaves it null.
template <class I> HRESULT FromConnectionService(const GUID& iid, I** out) {
    if (!out || *out)
        return E_INVALIDARG;
    QexIPLMCompConnectionService* service = nullptr;
    const HRESULT hr = QexPLMComponentServices::GetConnectionService(&service);
    if (FAILED(hr) || !service)
        return hr;
    void* found = nullptr;
    const HRESULT asked = service->QueryInterface(iid, &found);
    // The service is needed only for the query; an interface found holds its own reference, which
    // passes to the caller.
    service->Release();
    if (FAILED(asked)) {
        if (found)
            static_cast<I*>(found)->Release();
        return asked;
    }
    *out = static_cast<I*>(found);
    return asked;
}

// Starts from null because the getters refuse an output already in use. The parameter type picks
// the HRESULT overload.
template <class I> I* OrNull(HRESULT (*get)(I**)) {
    I* found = nullptr;
    get(&found);
    return found;
}

} // namespace

HRESULT QexPLMPrivateComponentServices::GetAdapterCallBackMgr(QexIPLMCompCallbackMgr** oMgr) {
    return FromConnectionService(IID_QexIPLMCompCallbackMgr, oMgr);
}

HRESULT
QexPLMPrivateComponentServices::GetAdapterCallBackPublisher(QexIPLMCompCallbackPublisher** oPublisher) {
    return FromConnectionService(IID_QexIPLMCompCallbackPublisher, oPublisher);
}

QexIPLMCompCallbackMgr* QexPLMPrivateComponentServices::GetAdapterCallBackMgr() {
    return OrNull<QexIPLMCompCallbackMgr>(&GetAdapterCallBackMgr);
}

QexIPLMCompCallbackPublisher* QexPLMPrivateComponentServices::GetAdapterCallBackPublisher() {
    return OrNull<QexIPLMCompCallbackPublisher>(&GetAdapterCallBackPublisher);
}
