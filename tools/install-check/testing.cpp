// Proves that the installed test doubles are usable when asked for: a hook of the platform (in
// libQexPlatformTesting), a generated "not implemented" class, and the adapter stand-in created by class
// name.
#include <cstdio>

#include <havrel/QexIPLMErrorNotImpl.h>
#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexInstantiateComponent.h>
#include <qex/QexPLMAdapterTesting.h>

int main() {
    const bool hook = QexEnvOverride::Set("HAVREL_INSTALL_CHECK", "1");
    auto* error = new QexIPLMErrorNotImpl;
    const bool notImpl = error->GetRequest(nullptr) == E_NOTIMPL;
    error->Release();
    void* adapter = nullptr;
    const bool component = QexInstantiateComponent("QexPLMAdapter", IID_QexBaseUnknown, &adapter) == S_OK &&
                           QexPLMAdapterTesting::Alive("Adapter") == 1;
    if (adapter)
        static_cast<QexBaseUnknown*>(adapter)->Release();
    std::printf("hook %s, not-implemented class %s, adapter %s\n", hook ? "ok" : "wrong answer",
                notImpl ? "ok" : "wrong answer", component ? "ok" : "wrong answer");
    return hook && notImpl && component ? 0 : 1;
}
