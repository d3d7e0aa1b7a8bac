#include <qex/QexGetAppName.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<const char*> g_name{nullptr}; // null: the real name; read from any thread
} // namespace

const char* QexGetAppName() {
    if (const char* name = g_name.load(std::memory_order_acquire))
        return name;
    // Set by the C library from argv[0] before any static initialiser runs.
    return program_invocation_short_name ? program_invocation_short_name : "";
}

void QexSetAppName(const char* name) {
    g_name.store(name, std::memory_order_release);
}
