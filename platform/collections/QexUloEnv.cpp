#include <qex/QexUloEnv.h>

#include <mutex>
#include <string>

#include <qex/QexEnv.h>
#include <qex/QexUloEnvTesting.h>

namespace {

// The path list; tests may replace it while others read, so it is guarded.
struct ResourcePath {
    std::mutex lock;
    std::string list;
};

ResourcePath& Path() {
    static ResourcePath* path = [] {
        auto* p = new ResourcePath;
        if (const char* text = QexGetEnv("QEX_RESOURCE_PATH"))
            p->list = text;
        return p;
    }();
    return *path;
}

} // namespace

QexUloEnv::QexUloEnv() = default;

QexUloEnv& QexUloEnv::env() {
    static QexUloEnv instance;
    return instance;
}

QexUnicodeString QexUloEnv::GetResourcePath() const {
    ResourcePath& p = Path();
    std::lock_guard lock(p.lock);
    return QexUnicodeString(p.list);
}

QexUnicodeString QexUloEnv::GetResourceRoot() const {
    ResourcePath& p = Path();
    std::lock_guard lock(p.lock);
    return QexUnicodeString(p.list.substr(0, p.list.find(':')));
}

void QexUloEnvTesting::SetResourcePath(const QexUnicodeString& list) {
    ResourcePath& p = Path();
    std::lock_guard lock(p.lock);
    p.list = list.str();
}
