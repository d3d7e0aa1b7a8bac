/*
 * Lets a test drop the adapter component without ending the process.
 */
#include <havrel/QexPLMPrivateCertifServices.h>

#include <havrel/QexPLMComponentServices.h>

HRESULT QexPLMPrivateCertifServices::CertifSwitchTestCleanUp() {
    QexPLMComponentServices::_OnExit(0);
    return S_OK;
}
