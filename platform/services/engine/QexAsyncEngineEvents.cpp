#include <qex/QexAsyncEngineEvents.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {

// Calls hold the lock shared, so that replacing the observer waits for them; the atomic spares the
// lock while no observer is set. Never freed: workers may post during static destruction.
struct ObserverSlot {
    std::shared_mutex mutex;
    std::atomic<QexAsyncEngineEvents::Observer*> observer{nullptr};
};

ObserverSlot& Slot() {
    static ObserverSlot* slot = new ObserverSlot;
    return *slot;
}

template <class Call> void Notify(Call call) {
    ObserverSlot& s = Slot();
    if (!s.observer.load(std::memory_order_acquire))
        return;
    std::shared_lock lock(s.mutex);
    if (QexAsyncEngineEvents::Observer* o = s.observer.load(std::memory_order_acquire))
        call(*o);
}

} // namespace

namespace QexAsyncEngineEvents {

void SetObserver(Observer* observer) {
    ObserverSlot& s = Slot();
    std::unique_lock lock(s.mutex);
    s.observer.store(observer, std::memory_order_release);
}

void AddLogicalTask(const LogicalTask& entry) {
    Notify([&](Observer& o) { o.OnLogicalTask(entry); });
}

void AddBuilder(const Builder& entry) {
    Notify([&](Observer& o) { o.OnBuilder(entry); });
}

void AddPhysicalTask(const PhysicalTask& entry) {
    Notify([&](Observer& o) { o.OnPhysicalTask(entry); });
}

void AddPost(const QexUuid& task, int requestKind, int method, const std::string& url,
             const std::vector<std::string>& headers, const std::string& body) {
    Notify([&](Observer& o) { o.OnPost({task, requestKind, method, url, headers, body}); });
}

} // namespace QexAsyncEngineEvents
