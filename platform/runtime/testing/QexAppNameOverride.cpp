#include <qex/QexAppNameOverride.h>

#include <deque>
#include <mutex>
#include <string>

#include <qex/QexGetAppName.h>

namespace {

// Texts given to Set are kept for the process, so a pointer handed out earlier stays valid. Never
// freed: names are read at exit.
struct KeptNames {
    std::mutex mutex; // guards names
    std::deque<std::string> names;
};

KeptNames& Kept() {
    static KeptNames* kept = new KeptNames;
    return *kept;
}

} // namespace

void QexAppNameOverride::Set(const char* name) {
    if (!name) {
        QexSetAppName(nullptr);
        return;
    }
    KeptNames& k = Kept();
    std::lock_guard lock(k.mutex);
    k.names.emplace_back(name);
    QexSetAppName(k.names.back().c_str());
}
