#pragma once
// A library's module object over its table of registration functions. The constructor only records
// the range; the runtime walks it (skipping null entries, calling each function once) at the first
// dictionary look-up or at QexOMModule::LoadAll, never during static initialisation.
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

    const QexOMModuleInfo& Info() const { return _info; }
    // Walks every module not walked yet; gives the number of registration functions called.
    static std::size_t LoadAll();
    // Number of registration functions this module's walk called (0 before it was walked).
    std::size_t CalledCount() const { return _called; }

private:
    QexOMModuleInfo _info;
    std::size_t _called = 0;
    bool _walked = false;
    friend struct QexOMModuleWalker;
};
