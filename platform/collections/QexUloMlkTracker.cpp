/*
 * Keeps counters and the set of live objects for each registered record. Register creates one
 * entry per record and publishes it as both of the record's listeners, so later callbacks reach
 * the entry directly, without the registry lock. GetCounters and Report find entries through the
 * registry instead. Entries are added but never removed, which keeps an entry pointer valid once
 * obtained. Where both locks are held, the registry's is taken first.
 */
#include <qex/QexUloMlkTracker.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <qex/QexMetaClass.h>

namespace {

// One registered class: its counters, its live objects and the listeners its record points at.
class ClassEntry final : public QexUloMlkObjectListener, public QexUloMlkRefListener {
public:
    ClassEntry(std::string className, std::string framework, const QexUloMlkFunctions& functions)
        : className(std::move(className)), framework(std::move(framework)), functions(functions) {}

    void onConstruct(const void* object, std::uint32_t) override {
        const std::lock_guard<std::mutex> hold(_lock);
        // The entry numbers constructions itself, from 1, and ignores the count passed in; Live
        // sorts by this number.
        ++_constructions;
        _live[object] = _constructions;
    }
    void onDestruct(const void* object) override {
        const std::lock_guard<std::mutex> hold(_lock);
        // An object whose construction was not told here is absent from the map and changes no
        // counter. With three told and one of them destroyed, the counts are 3, 1 and 2 live.
        if (_live.erase(object))
            ++_destructions;
    }
    void onRef(const void*, unsigned long) override {
        _referenceEvents.fetch_add(1, std::memory_order_relaxed);
    }

    QexUloMlkCounters Counters() {
        const std::lock_guard<std::mutex> hold(_lock);
        return {_constructions, _destructions, _live.size(),
                _referenceEvents.load(std::memory_order_relaxed)};
    }
    // Live objects in construction order.
    std::vector<const void*> Live() {
        std::vector<std::pair<std::uint64_t, const void*>> byOrder;
        {
            const std::lock_guard<std::mutex> hold(_lock);
            for (const auto& [object, order] : _live)
                byOrder.emplace_back(order, object);
        }
        // Pairs compare by construction number first, and sorting after the lock is released keeps
        // callbacks from waiting on it.
        std::sort(byOrder.begin(), byOrder.end());
        std::vector<const void*> objects;
        for (const auto& entry : byOrder)
            objects.push_back(entry.second);
        return objects;
    }

    const std::string className;
    const std::string framework;
    const QexUloMlkFunctions functions;

private:
    std::mutex _lock; // guards the two counts below and _live
    std::uint64_t _constructions = 0;
    std::uint64_t _destructions = 0;
    std::unordered_map<const void*, std::uint64_t> _live; // object -> its construction number
    std::atomic<std::uint64_t> _referenceEvents{0};       // the hot path: atomic, no lock
};

struct Registry {
    std::mutex lock; // guards both members
    // Held by pointer so that growth of the vector leaves the entries where they are: byRecord and
    // the records' listeners point at them.
    std::vector<std::unique_ptr<ClassEntry>> entries;
    std::unordered_map<const QexUloMlkTracker*, ClassEntry*> byRecord;
};

// Tracked objects may die after every static of the process is gone (at unload), and their records
// keep pointing at the entries: the registry is never destroyed.
Registry& TheRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

} // namespace

HRESULT QexUloMlkTracker::Register(const QexMetaClass* meta, const char* framework,
                                   const QexUloMlkFunctions& functions, int) {
    if (!meta)
        return E_INVALIDARG;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    // Keeps the first entry and its counters when threads race to register the same record.
    if (registry.byRecord.count(this))
        return S_FALSE;
    auto entry = std::make_unique<ClassEntry>(meta->ClassName(), framework ? framework : "", functions);
    ClassEntry* listeners = entry.get();
    registry.entries.push_back(std::move(entry));
    registry.byRecord.emplace(this, listeners);
    // Stored once the entry is complete: the release pairs with the acquire in the getters, so a
    // thread that sees a listener sees a built entry. Another thread may find this listener set
    // while the reference listener is still null.
    _objectListener.store(listeners, std::memory_order_release);
    _refListener.store(listeners, std::memory_order_release);
    return S_OK;
}

bool QexUloMlkTracker::GetCounters(std::string_view className, QexUloMlkCounters& out) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    for (const auto& entry : registry.entries) {
        if (entry->className == className) {
            out = entry->Counters();
            return true;
        }
    }
    return false;
}

int QexUloMlkTracker::Report(QexUloMlkPrintf printf) {
    // Copies the pointers and drops the registry lock before print or describe runs, so those
    // functions may call the tracker without deadlock.
    std::vector<ClassEntry*> entries;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard<std::mutex> hold(registry.lock);
        for (const auto& entry : registry.entries)
            entries.push_back(entry.get());
    }
    int total = 0;
    for (ClassEntry* entry : entries) {
        const std::vector<const void*> live = entry->Live();
        // Added before the skip below, so objects of a class without a print function still count.
        total += static_cast<int>(live.size());
        if (live.empty() || !entry->functions.print || !printf)
            continue;
        const QexUloMlkCounters counters = entry->Counters();
        const std::string head = entry->className + " (" + entry->framework +
                                 "): " + std::to_string(live.size()) + " live of " +
                                 std::to_string(counters.constructions) + " constructed";
        entry->functions.print(printf, head.c_str());
        for (const void* object : live) {
            char address[32];
            std::snprintf(address, sizeof address, "%p", object);
            std::string line = "  " + entry->className + " " + address;
            if (entry->functions.describe) {
                QexUloMlkDescription description;
                entry->functions.describe(object, description);
                for (const auto& [key, value] : description.Items())
                    line += " " + key + "=" + value;
            }
            entry->functions.print(printf, line.c_str());
        }
    }
    return total;
}
