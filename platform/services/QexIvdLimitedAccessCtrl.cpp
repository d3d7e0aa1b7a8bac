/*
 * Holds one process-wide policy pointer and forwards each permission question to it.
 */
#include <qex/QexIvdLimitedAccessCtrl.h>

#include <atomic>

namespace {
std::atomic<QexIvdLimitedAccessCtrl::Policy> thePolicy{nullptr}; // asked from any thread
} // namespace

HRESULT QexIvdLimitedAccessCtrl::IsOperationAllowed(int systemComponent, int operation) {
    // Loaded once, so the pointer tested is the pointer called even if SetPolicy runs meanwhile.
    const Policy policy = thePolicy.load(std::memory_order_acquire);
    return policy ? policy(systemComponent, operation) : S_OK;
}

void QexIvdLimitedAccessCtrl::SetPolicy(Policy policy) {
    thePolicy.store(policy, std::memory_order_release);
}
