#pragma once
// Clean-up between certification tests: what process exit does to the adapter component.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class HAVREL_API QexPLMPrivateCertifServices {
public:
    QexPLMPrivateCertifServices() = delete;

    // Runs the locator's exit callback by hand with exit code 0: the next getter creates a fresh
    // adapter component. S_OK.
    static HRESULT CertifSwitchTestCleanUp();
};
