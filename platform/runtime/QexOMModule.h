#pragma once
// A library's module object over its table of registration functions. The constructor only records
// the range (safe during static initialisation); the runtime walks it (skipping null entries, calling
// each function once) at the first dictionary look-up or at QexOMModule::LoadAll, never during static
// initialisation. Walks are serialised: a look-up on another thread waits until the walk is done; a
// registration function that looks the dictionary up on the walking thread sees what is loaded so far.
// The module object must live as long as the process (a global of its library).
#include <atomic>
#include <cstddef>

class QexOMModule;
using QexOMRegistrationFunction = QexOMModule* (*)();

struct QexOMModuleInfo {
    const QexOMRegistrationFunction* first; // the leading null entry
    const QexOMRegistrationFunction* last;  // the trailing null entry
};

class QexOMModule {
public:
    explicit QexOMModule(const QexOMModuleInfo& info);
    QexOMModule(const QexOMModule&) = delete;
    QexOMModule& operator=(const QexOMModule&) = delete;

    const QexOMModuleInfo& Info() const { return _info; }
    // Walks every module not walked yet; gives the number of registration functions called.
    static std::size_t LoadAll();
    // Number of registration functions this module's walk called (0 before it was walked).
    std::size_t CalledCount() const { return _called.load(std::memory_order_acquire); }

private:
    QexOMModuleInfo _info;
    std::atomic<std::size_t> _called{0};
    bool _walked = false; // guarded by the walk's lock
    friend struct QexOMModuleWalker;
};
