#include <havrel/SetRegistrationCB.h>

#include <qex/QexAsyncTaskContextBase_NG.h>

#include <havrel/QexAsyncXZUQPrivateRessources.h>

HRESULT SetRegistrationCB::OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) {
    // The server holds the sets only when the registration ran and its answer was read without failure.
    if (_mode == RegistrationMode && iContext && iContext->GetStatus() == 0 &&
        iContext->GetOutcome() < QexAsyncTaskContextBase_NG::kOutcomeFailed)
        QexAsyncXZUQPrivateRessources::xZuqRessources()._publishRegisteredSets(_sets);
    return S_OK;
}
