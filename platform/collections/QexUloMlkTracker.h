#pragma once
// The leak tracker. Each tracked class owns one process-wide record (a QexUloMlkTracker): the count
// of its constructions, kept by the class, and two listeners, which the tracker fills in when the
// record is registered (on the first construction). From then on the class tells the object listener
// of each construction and destruction and the reference listener of each AddRef and Release; the
// tracker keeps per class counters and the set of live objects, and reports the live objects through
// the class's print function. Every operation is safe from any thread.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qex/QexHResult.h>

class QexMetaClass;

// A printf-like function.
using QexUloMlkPrintf = int (*)(const char* format, ...);

// What a class's description function says of one live object, as (key, value) pairs in order.
class QexUloMlkDescription {
public:
    void Add(std::string_view key, std::string_view value) { _items.emplace_back(key, value); }
    const std::vector<std::pair<std::string, std::string>>& Items() const { return _items; }

private:
    std::vector<std::pair<std::string, std::string>> _items;
};

// The function record a class registers with.
struct QexUloMlkFunctions {
    // Prints one report line, text, with printf (a tracked class prints "%s\n").
    void (*print)(QexUloMlkPrintf printf, const char* text) = nullptr;
    // Optional: describes one live object in its report line.
    void (*describe)(const void* object, QexUloMlkDescription& description) = nullptr;
};

class QexUloMlkObjectListener {
public:
    // The object was built; count is the class's construction count that includes it.
    virtual void onConstruct(const void* object, std::uint32_t count) = 0;
    virtual void onDestruct(const void* object) = 0;

protected:
    ~QexUloMlkObjectListener() = default;
};

class QexUloMlkRefListener {
public:
    // A reference is about to be added or released; currentCount is the count before the change.
    virtual void onRef(const void* object, unsigned long currentCount) = 0;

protected:
    ~QexUloMlkRefListener() = default;
};

struct QexUloMlkCounters {
    std::uint64_t constructions = 0; // told to the object listener
    std::uint64_t destructions = 0;  // of objects whose construction was told
    std::uint64_t live = 0;          // constructions - destructions
    std::uint64_t referenceEvents = 0;
};

class QexUloMlkTracker {
public:
    constexpr QexUloMlkTracker() = default;
    QexUloMlkTracker(const QexUloMlkTracker&) = delete;
    QexUloMlkTracker& operator=(const QexUloMlkTracker&) = delete;

    // The class's construction count, never decremented: the new count after one more construction.
    std::uint32_t CountConstruction() { return _count.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t GetCount() const { return _count.load(std::memory_order_relaxed); }

    // Registers this record for the class of meta under framework; flags are the platform's tracking
    // options, none of which changes what this tracker records. S_OK, after which both listeners are
    // set; S_FALSE when the record is registered already; E_INVALIDARG (nothing registered) for a null
    // meta class.
    HRESULT Register(const QexMetaClass* meta, const char* framework, const QexUloMlkFunctions& functions,
                     int flags);
    // Null until the record is registered.
    QexUloMlkObjectListener* GetObjectListener() const {
        return _objectListener.load(std::memory_order_acquire);
    }
    QexUloMlkRefListener* GetRefListener() const { return _refListener.load(std::memory_order_acquire); }

    // The counters of the first record registered under className; false (out unchanged) when none.
    static bool GetCounters(std::string_view className, QexUloMlkCounters& out);
    // For each registered class with live objects and a print function, prints through that function
    // one line "<class> (<framework>): <n> live of <c> constructed", then one line per live object, in
    // construction order: two spaces, the class name, the object's address, and " key=value" for each
    // item of its description. Gives the number of live objects of all classes. Meant for a quiet
    // moment (no tracked object built or destroyed meanwhile), such as the end of a test or the exit.
    static int Report(QexUloMlkPrintf printf);

private:
    std::atomic<std::uint32_t> _count{0};
    std::atomic<QexUloMlkObjectListener*> _objectListener{nullptr};
    std::atomic<QexUloMlkRefListener*> _refListener{nullptr};
};
