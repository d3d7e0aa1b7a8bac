#pragma once
// The access gate of the runtime system services: tells whether an operation of a system component
// may run in this session. Everything is allowed unless the policy the process set refuses it. Safe
// from any thread.
#include <qex/QexHResult.h>

class QexIvdLimitedAccessCtrl {
public:
    QexIvdLimitedAccessCtrl() = delete;

    // S_OK when allowed; any other answer refuses.
    static HRESULT IsOperationAllowed(int systemComponent, int operation);

    // What IsOperationAllowed answers; null: S_OK for everything.
    using Policy = HRESULT (*)(int systemComponent, int operation);
    static void SetPolicy(Policy iPolicy);
};
