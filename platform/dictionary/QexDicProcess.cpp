/*
 * Keeps the process's current dictionary behind one mutex and hands out its manager. The first
 * request with nothing installed tries the file named by the environment variable, once; Install
 * puts another store, or none, in its place. GetHQMIDicMgr goes through Current and returns a
 * counted reference to the store's manager.
 */
#include <qex/QexDicProcess.h>

#include <mutex>
#include <vector>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicLoader.h>
#include <qex/QexEnv.h>
#include <qex/QexSysLog.h>

namespace {
struct ProcessDictionary {
    std::mutex lock; // guards every member
    // Does not own: it points at a store held in kept, or is null.
    QexDicStore* current = nullptr;
    // Also set by Install, so it means that the choice is settled, not that a file was read.
    bool fileTried = false;
    std::vector<std::unique_ptr<QexDicStore>> kept;
};

ProcessDictionary& Process() {
    static ProcessDictionary* process = new ProcessDictionary; // outlives the elements callers keep
    return *process;
}
} // namespace

// Install(nullptr) leaves current null with fileTried true, so Current then answers null without
// reading the file.
void QexDicProcess::Install(std::unique_ptr<QexDicStore> store) {
    ProcessDictionary& p = Process();
    std::lock_guard<std::mutex> guard(p.lock);
    p.fileTried = true; // an installed dictionary (or none) replaces the file's
    p.current = store.get();
    if (store)
        p.kept.push_back(std::move(store));
}

QexDicStore* QexDicProcess::Current() {
    ProcessDictionary& p = Process();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.current && !p.fileTried) {
        // Set before the load, so an unset variable or a refused file is not tried again. The lock
        // is held throughout, and other first callers wait for the same result.
        p.fileTried = true;
        if (const char* path = QexGetEnv(QexDicFileVariable); path && *path) {
            std::string message;
            if (std::unique_ptr<QexDicStore> store = QexDicLoader::LoadFile(path, message)) {
                p.current = store.get();
                p.kept.push_back(std::move(store));
            } else {
                QexSysLogAbend(("***ERROR*** metadata dictionary not loaded: " + message).c_str());
            }
        }
    }
    return p.current;
}

bool QexDicProcess::HasChosen() {
    ProcessDictionary& p = Process();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.fileTried;
}

HRESULT GetHQMIDicMgr(HQMIDicMgr** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    QexDicStore* store = QexDicProcess::Current();
    if (!store)
        return E_FAIL;
    QexBaseUnknown* manager = store->Manager();
    // This reference belongs to the caller; the store keeps its own.
    manager->AddRef();
    *out = static_cast<HQMIDicMgr*>(manager);
    return S_OK;
}
