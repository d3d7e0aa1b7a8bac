#include <qex/QexVVSEnv.h>
#include <qex/QexVVSTesting.h>
#include <qex/QexVVSUrlExposedServices.h>
#include <qex/QexVVSUtils.h>

#include <atomic>

namespace {

// Read and set from any thread: atomics.
std::atomic<int> g_urlCalls{0};
std::atomic<HRESULT> g_urlRefusal{S_OK}; // S_OK: URLs are made

HRESULT UrlAnswer() {
    g_urlCalls.fetch_add(1);
    return g_urlRefusal.load();
}

// URL calls are counted from the moment the hooks are loaded.
[[maybe_unused]] const bool g_installed = (QexVVSUrlExposedServices::SetUrlPolicy(UrlAnswer), true);

} // namespace

namespace QexVVSTesting {

void SetNewDirectoryPath(const char* path) {
    QexVVSUtils::SetNewDirectoryPath(path);
}

void SetTraceCounter(int value) {
    QexVVSUtils::SetTraceCounter(value);
}

void SetDumpsOff(bool off) {
    QexVVSEnv::SetDumpsOff(off);
}

void RefuseFCSUrls(HRESULT result) {
    g_urlRefusal.store(result);
}

int FCSUrlCalls() {
    return g_urlCalls.load();
}

void ResetFCSUrls() {
    g_urlRefusal.store(S_OK);
    g_urlCalls.store(0);
}

} // namespace QexVVSTesting
