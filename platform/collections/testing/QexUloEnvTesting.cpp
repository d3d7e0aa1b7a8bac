#include <qex/QexUloEnv.h>
#include <qex/QexUloEnvTesting.h>

#include <mutex>
#include <string>

namespace {

// The replacing list; set while others read, so it is guarded. Never freed: read at exit.
struct ReplacedPath {
    std::mutex mutex;
    std::string list;
};

ReplacedPath& Replaced() {
    static ReplacedPath* path = new ReplacedPath;
    return *path;
}

bool Read(std::string& list) {
    ReplacedPath& p = Replaced();
    std::lock_guard lock(p.mutex);
    list = p.list;
    return true;
}

} // namespace

void QexUloEnvTesting::SetResourcePath(const QexUnicodeString& list) {
    ReplacedPath& p = Replaced();
    {
        std::lock_guard lock(p.mutex);
        p.list = list.str();
    }
    QexUloEnv::SetPathSource(Read);
}
