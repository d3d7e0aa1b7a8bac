/*
 * Keeps the instances, providers, injected results, call log and live-object counts that tests set
 * up and the adapter's objects consult. Tests come in through the free functions at the end, which
 * forward to the one shared world; the objects call Record, Injected and Count directly. Each
 * access to the stored state takes the same non-recursive mutex, and results are returned as
 * copies or shared handles, so callers work on them without the lock.
 */
#include <qex/QexPLMAdapterWorld.h>

#include <havrel/QexPLMConnectionParameters.h>
#include <qex/QexPLMAdapterConnectionInstance.h>
#include <qex/QexPLMAdapterProvider.h>
#include <qex/QexPLMAdapterTypeRegistry.h>
#include <qex/QexPLMRepositoryName.h>

QexPLMAdapterWorld& QexPLMAdapterWorld::Get() {
    static QexPLMAdapterWorld* world = new QexPLMAdapterWorld;
    return *world;
}

QexUloSR<QexPLMConnectionParameters>
QexPLMAdapterWorld::MakeParameters(const QexPLMAdapterTesting::Connection& connection) {
    QexUloSR<QexPLMConnectionParameters> parameters;
    // An empty handle means no parameters at all; a description with hasParameters set and no
    // values still gives an object.
    if (!connection.hasParameters)
        return parameters;
    parameters.Attach(new QexPLMConnectionParameters);
    for (const auto& [key, value] : connection.parameters)
        parameters->AddParameterValue(QexUnicodeString(key), QexUnicodeString(value));
    return parameters;
}

void QexPLMAdapterWorld::Record(std::string call) {
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::optional<HRESULT> QexPLMAdapterWorld::Injected(std::string_view operation) const {
    std::lock_guard lock(_mutex);
    // The whole key has to match. The entry stays after use, so the result repeats until Reset,
    // and an injected S_OK also counts as an answer.
    const auto it = _failures.find(operation);
    if (it == _failures.end())
        return std::nullopt;
    return it->second;
}

std::vector<QexUloSR<QexPLMAdapterConnectionInstance>>
QexPLMAdapterWorld::Instances(const QexPLMRepositoryName& repository) const {
    std::lock_guard lock(_mutex);
    std::vector<QexUloSR<QexPLMAdapterConnectionInstance>> found;
    // The test for an empty place must come first, as the last one dereferences the handle.
    for (const auto& instance : _instances)
        if (!instance || repository.IsNull() || instance->Repository() == repository)
            found.push_back(instance);
    return found;
}

QexUloSR<QexPLMAdapterConnectionInstance>
QexPLMAdapterWorld::AddInstance(const QexPLMAdapterTesting::Connection& connection) {
    std::lock_guard lock(_mutex);
    QexUloSR<QexPLMAdapterConnectionInstance> instance;
    // Numbers start at 1 and count empty places: after one instance and one empty place, the next
    // is number 3. The object is built under the lock so that number and position agree, hence its
    // constructor must not call the world.
    instance.Attach(new QexPLMAdapterConnectionInstance(static_cast<int>(_instances.size()) + 1, connection));
    _instances.push_back(instance);
    return instance;
}

void QexPLMAdapterWorld::AddEmptyPlace() {
    std::lock_guard lock(_mutex);
    _instances.emplace_back();
}

QexUloSR<QexPLMAdapterConnectionInstance> QexPLMAdapterWorld::Instance(int number) const {
    std::lock_guard lock(_mutex);
    // With two places, number 2 reads index 1, while 0 and 3 give an empty handle. An empty place
    // gives the same.
    if (number < 1 || number > static_cast<int>(_instances.size()))
        return {};
    return _instances[static_cast<std::size_t>(number - 1)];
}

std::vector<QexUloSR<QexPLMAdapterProvider>>
QexPLMAdapterWorld::Providers(const QexPLMRepositoryName& repository) const {
    std::lock_guard lock(_mutex);
    std::vector<QexUloSR<QexPLMAdapterProvider>> found;
    for (const auto& provider : _providers)
        if (repository.IsNull() || provider->Repository() == repository)
            found.push_back(provider);
    return found;
}

void QexPLMAdapterWorld::AddProvider(const QexPLMAdapterTesting::Connection& connection, bool hasConnection) {
    QexUloSR<QexPLMAdapterProvider> provider;
    // Built before the lock is taken, so this constructor is free to use the world.
    provider.Attach(new QexPLMAdapterProvider(connection, hasConnection));
    std::lock_guard lock(_mutex);
    _providers.push_back(provider);
}

void QexPLMAdapterWorld::Fail(std::string_view operation, HRESULT code) {
    std::lock_guard lock(_mutex);
    // A second result for the same operation replaces the first.
    _failures[std::string(operation)] = code;
}

std::vector<std::string> QexPLMAdapterWorld::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void QexPLMAdapterWorld::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

void QexPLMAdapterWorld::Reset() {
    // The objects go after the lock is given back: their destructors may count themselves.
    std::vector<QexUloSR<QexPLMAdapterConnectionInstance>> instances;
    std::vector<QexUloSR<QexPLMAdapterProvider>> providers;
    std::function<void()> hook;
    // Must stay below the three locals: they are destroyed in reverse order, so the lock goes
    // first. The live counts are not cleared, because objects still held elsewhere will count
    // themselves down later.
    std::lock_guard lock(_mutex);
    instances.swap(_instances);
    providers.swap(_providers);
    hook.swap(_creationHook);
    _failures.clear();
    _calls.clear();
}

// Adds delta to the count of a kind, starting it at 0 when first seen; one object created and
// destroyed brings it back to 0.
void QexPLMAdapterWorld::Count(std::string_view kind, int delta) {
    std::lock_guard lock(_mutex);
    auto it = _alive.find(kind);
    if (it == _alive.end())
        it = _alive.emplace(std::string(kind), 0).first;
    it->second += delta;
}

int QexPLMAdapterWorld::Alive(std::string_view kind) const {
    std::lock_guard lock(_mutex);
    const auto it = _alive.find(kind);
    return it == _alive.end() ? 0 : it->second;
}

void QexPLMAdapterWorld::SetCreationHook(std::function<void()> hook) {
    std::lock_guard lock(_mutex);
    _creationHook = std::move(hook);
}

std::function<void()> QexPLMAdapterWorld::CreationHook() const {
    // Returns a copy, so the caller can run the hook without the lock and the hook may itself use
    // the world.
    std::lock_guard lock(_mutex);
    return _creationHook;
}

namespace QexPLMAdapterTesting {

// Forgets the types as well, so the next test reads the dictionary as it is then.
void Reset() {
    QexPLMAdapterWorld::Get().Reset();
    QexPLMAdapterTypeRegistry::Get().Forget();
}

int AddInstance(const Connection& connection) {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    world.AddInstance(connection);
    // The total, empty places included, is the number of the new instance provided no other thread
    // adds a place in between.
    return static_cast<int>(world.Instances(QexPLMRepositoryName::Null).size());
}

void AddEmptyPlace() {
    QexPLMAdapterWorld::Get().AddEmptyPlace();
}

bool IsInstanceConnected(int number) {
    const auto instance = QexPLMAdapterWorld::Get().Instance(number);
    // False also for an empty place or a number out of range.
    return instance && instance->Connected();
}

unsigned long InstanceReferences(int number) {
    const auto instance = QexPLMAdapterWorld::Get().Instance(number);
    // Less the stand-in's own reference and the one taken just here.
    return instance ? instance->GetRefCount() - 2 : 0;
}

void AddProvider(const Connection& connection, bool hasConnection) {
    QexPLMAdapterWorld::Get().AddProvider(connection, hasConnection);
}

void Fail(std::string_view operation, HRESULT code) {
    QexPLMAdapterWorld::Get().Fail(operation, code);
}

std::vector<std::string> Calls() {
    return QexPLMAdapterWorld::Get().Calls();
}

void ClearCalls() {
    QexPLMAdapterWorld::Get().ClearCalls();
}

int Alive(std::string_view kind) {
    return QexPLMAdapterWorld::Get().Alive(kind);
}

void SetCreationHook(std::function<void()> hook) {
    QexPLMAdapterWorld::Get().SetCreationHook(std::move(hook));
}

} // namespace QexPLMAdapterTesting
