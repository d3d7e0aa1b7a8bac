#pragma once
// The registered sinks of one kind: added and removed from any thread, called under the list's lock,
// so that a sink removed is called no more once Remove returns. A sink must not add or remove sinks of
// its own list from its calls. An owner keeps its list for the process (records may be delivered
// during static destruction).
#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

template <class Sink> class QexSinkList {
public:
    // False for null or a sink already there.
    bool Add(Sink* sink) {
        if (!sink)
            return false;
        std::lock_guard lock(_mutex);
        if (std::find(_sinks.begin(), _sinks.end(), sink) != _sinks.end())
            return false;
        _sinks.push_back(sink);
        _count.fetch_add(1, std::memory_order_release);
        return true;
    }

    // False when the sink was not there.
    bool Remove(Sink* sink) {
        std::lock_guard lock(_mutex);
        const auto it = std::find(_sinks.begin(), _sinks.end(), sink);
        if (it == _sinks.end())
            return false;
        _sinks.erase(it);
        _count.fetch_sub(1, std::memory_order_release);
        return true;
    }

    // One load: lets a writer skip building a record nobody receives.
    bool Empty() const { return _count.load(std::memory_order_acquire) == 0; }

    // Every sink receives the call; true when any of them answered true.
    template <class Call> bool Deliver(Call call) {
        if (Empty())
            return false;
        std::lock_guard lock(_mutex);
        bool any = false;
        for (Sink* s : _sinks)
            any = call(*s) || any;
        return any;
    }

    // The body sees the sinks under the lock.
    template <class Body> void Visit(Body body) {
        std::lock_guard lock(_mutex);
        body(std::as_const(_sinks));
    }

private:
    std::mutex _mutex; // guards _sinks; held while a sink is called
    std::vector<Sink*> _sinks;
    std::atomic<int> _count{0};
};
