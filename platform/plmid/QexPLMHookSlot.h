#pragma once
// Where a set of hooks installed at run time is kept: swapped and read under a lock, and read as a
// copy, so that no hook runs under the lock (a hook may install or read in turn).
#include <mutex>

template <class Hooks> class QexPLMHookSlot {
public:
    // Installs hooks and gives back the ones they replace.
    Hooks Exchange(const Hooks& hooks) {
        std::lock_guard lock(_mutex);
        Hooks former = _hooks;
        _hooks = hooks;
        return former;
    }
    Hooks Get() const {
        std::lock_guard lock(_mutex);
        return _hooks;
    }

private:
    mutable std::mutex _mutex; // guards _hooks
    Hooks _hooks;
};
