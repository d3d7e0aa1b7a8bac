#include <qex/QexOMModule.h>

#include <qex/QexCheck.h>

#include <mutex>
#include <vector>

// The modules in construction order and the walk over them. Never freed: modules are constructed
// during static initialisation and looked up until exit. The list is guarded by listMutex (a
// constructor never waits for a walk: it may run inside the loader while a walk is under way). The
// walk and every module's _walked flag are guarded by walkMutex, re-entrant so that a registration
// function may look the dictionary up. pending is atomic so that look-ups skip both locks once
// everything is walked.
struct QexOMModuleWalker {
    std::mutex listMutex;
    std::vector<QexOMModule*> modules;
    std::recursive_mutex walkMutex;
    std::atomic<std::size_t> pending{0};

    static QexOMModuleWalker& Get() {
        static QexOMModuleWalker* walker = new QexOMModuleWalker;
        return *walker;
    }

    void Add(QexOMModule* module) {
        std::lock_guard lock(listMutex);
        modules.push_back(module);
        pending.fetch_add(1, std::memory_order_release);
    }

    std::size_t WalkPending() {
        if (pending.load(std::memory_order_acquire) == 0)
            return 0;
        std::lock_guard walking(walkMutex);
        std::size_t called = 0;
        // By index: a registration function may load a library whose module is appended meanwhile.
        for (std::size_t i = 0;; ++i) {
            QexOMModule* m = nullptr;
            {
                std::lock_guard lock(listMutex);
                if (i >= modules.size())
                    break;
                m = modules[i];
            }
            if (m->_walked)
                continue;
            // Marked first, so that a look-up made by one of its functions does not walk it again;
            // counted as done only once walked, so that other threads wait for the whole walk.
            m->_walked = true;
            called += Walk(*m);
            pending.fetch_sub(1, std::memory_order_acq_rel);
        }
        return called;
    }

    static std::size_t Walk(QexOMModule& m) {
        const QexOMModuleInfo& info = m._info;
        if (!QEX_CHECK(info.first && info.last && info.first <= info.last))
            return 0;
        std::size_t called = 0;
        for (const QexOMRegistrationFunction* entry = info.first; entry <= info.last; ++entry) {
            if (*entry) {
                (*entry)();
                ++called;
                m._called.store(called, std::memory_order_release);
            }
        }
        return called;
    }
};

QexOMModule::QexOMModule(const QexOMModuleInfo& info) : _info(info) {
    QexOMModuleWalker::Get().Add(this);
}

std::size_t QexOMModule::LoadAll() {
    return QexOMModuleWalker::Get().WalkPending();
}
