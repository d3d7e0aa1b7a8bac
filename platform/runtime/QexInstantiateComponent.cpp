#include <qex/QexComponentTesting.h>
#include <qex/QexInstantiateComponent.h>

#include <map>
#include <mutex>
#include <string>

namespace {

// Factories, refusals and request counts by class name. Never freed: components may be created
// during static initialisation and released at exit. Guarded by mutex.
struct ComponentRegistry {
    std::mutex mutex;
    std::map<std::string, QexComponentFactory, std::less<>> factories;
    std::map<std::string, HRESULT, std::less<>> refusals;
    std::map<std::string, int, std::less<>> counts;
};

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
    QexComponentFactory factory = nullptr;
    {
        ComponentRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        ++r.counts[className];
        if (auto refused = r.refusals.find(className); refused != r.refusals.end())
            return refused->second;
        if (auto it = r.factories.find(className); it != r.factories.end())
            factory = it->second;
    }
    if (!factory)
        return E_FAIL;
    QexBaseUnknown* created = nullptr;
    const HRESULT made = factory(&created);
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

namespace QexComponentTesting {

int CreationCount(const char* className) {
    if (!className)
        return 0;
    ComponentRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.counts.find(className);
    return it == r.counts.end() ? 0 : it->second;
}

void RefuseCreation(const char* className, HRESULT code) {
    if (!className)
        return;
    ComponentRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (code == S_OK)
        r.refusals.erase(className);
    else
        r.refusals[className] = code;
}

void ResetCounts() {
    ComponentRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.counts.clear();
}

} // namespace QexComponentTesting
