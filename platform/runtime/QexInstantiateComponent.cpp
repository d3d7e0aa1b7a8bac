/*
 * Creates components by class name through a locked table of factories. A request passes the
 * optional policy first, then copies the factory pointer out of the table, runs it unlocked and
 * queries the new object for the wanted interface. The policy is a separate atomic, so it can be
 * replaced without the table's lock.
 */
#include <qex/QexInstantiateComponent.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace {

// Factories by class name. Never freed: components may be created during static initialisation and
// released at exit. Guarded by mutex.
struct ComponentRegistry {
    std::mutex mutex;
    // The transparent comparison lets find take the C string without building a std::string.
    std::map<std::string, QexComponentFactory, std::less<>> factories;
};

std::atomic<QexComponentCreationPolicy> g_policy{nullptr};

ComponentRegistry& Registry() {
    static ComponentRegistry* registry = new ComponentRegistry;
    return *registry;
}

} // namespace

HRESULT QexInstantiateComponent(const char* className, const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (!className)
        return E_INVALIDARG;
    // The test is against S_OK, not for failure: a policy answering S_FALSE also stops the
    // request, and the caller gets that success code with a null *out.
    if (const QexComponentCreationPolicy policy = g_policy.load(std::memory_order_acquire))
        if (const HRESULT answer = policy(className); answer != S_OK)
            return answer;
    QexComponentFactory factory = nullptr;
    {
        ComponentRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.factories.find(className); it != r.factories.end())
            factory = it->second;
    }
    if (!factory)
        return E_FAIL;
    QexBaseUnknown* created = nullptr;
    const HRESULT made = factory(&created);
    // A factory may fail and still have set an object; its reference is dropped here so that it
    // does not leak.
    if (FAILED(made)) {
        if (created)
            created->Release();
        return made;
    }
    if (!created)
        return E_FAIL;
    const HRESULT hr = created->QueryInterface(iid, out);
    // The query holds the caller's reference; the creation reference goes.
    created->Release();
    if (FAILED(hr))
        *out = nullptr;
    return hr;
}

// A request that has already copied the old factory still runs it after a replacement or removal.
void QexRegisterComponent(const char* className, QexComponentFactory factory) {
    if (!className)
        return;
    ComponentRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (factory)
        r.factories[className] = factory;
    else
        r.factories.erase(className);
}

void QexSetComponentCreationPolicy(QexComponentCreationPolicy policy) {
    g_policy.store(policy, std::memory_order_release);
}
