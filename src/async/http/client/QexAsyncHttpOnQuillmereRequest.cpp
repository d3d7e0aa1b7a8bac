/*
 * Connecting succeeds at once without any work, and setting an authentication type only raises a
 * failed check, changing nothing.
 */
#include <havrel/QexAsyncHttpOnQuillmereRequest.h>

#include <qex/QexCheck.h>

// The service authenticates by itself.
HRESULT QexAsyncHttpOnQuillmereRequest::Connect() {
    return S_OK;
}

void QexAsyncHttpOnQuillmereRequest::SetAuthenticationType(KBZSysIsTimeoutService) {
    QexAssertionFailed("***ERROR*** QexAsyncHttpOnQuillmereRequest::SetAuthenticationType has no sense.",
                       __FILE__, __LINE__);
}
