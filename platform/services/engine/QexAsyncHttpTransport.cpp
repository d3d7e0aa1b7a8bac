#include <qex/QexAsyncHttpTransport.h>

#include <mutex>

namespace {
std::mutex s_mutex; // guards the default transport, installed once and read by every worker
std::shared_ptr<QexAsyncHttpTransport>& Default() {
    static std::shared_ptr<QexAsyncHttpTransport> transport;
    return transport;
}
} // namespace

void QexAsyncHttpTransport::InstallDefault(std::shared_ptr<QexAsyncHttpTransport> transport) {
    std::lock_guard lock(s_mutex);
    Default() = std::move(transport);
}

std::shared_ptr<QexAsyncHttpTransport> QexAsyncHttpTransport::GetDefault() {
    std::lock_guard lock(s_mutex);
    return Default();
}
