#include <qex/QexIvdAsyncMPConstants.h>

#include <mutex>

namespace {
std::mutex s_mutex; // guards the store name, set by tests or hosts while requests read it
QexUnicodeString& StoreName() {
    static QexUnicodeString name("STORE");
    return name;
}
} // namespace

QexIvdAsyncMPConstants& QexIvdAsyncMPConstants::GetAsyncMPConstants() {
    static QexIvdAsyncMPConstants constants;
    return constants;
}

QexUnicodeString QexIvdAsyncMPConstants::GetStoreName() const {
    std::lock_guard lock(s_mutex);
    return StoreName();
}

void QexIvdAsyncMPConstants::SetStoreName(const QexUnicodeString& name) {
    std::lock_guard lock(s_mutex);
    StoreName() = name;
}
