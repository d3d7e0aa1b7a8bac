/*
 * Has no connection work to do, so Connect reports success immediately; setting an authentication
 * type raises a failed check and stores nothing.
 */
#include <havrel/QexAsyncHttpOnVisuServiceRequest.h>

#include <qex/QexCheck.h>

// The service authenticates by itself.
HRESULT QexAsyncHttpOnVisuServiceRequest::Connect() {
    return S_OK;
}

void QexAsyncHttpOnVisuServiceRequest::SetAuthenticationType(KBZSysIsTimeoutService) {
    QexAssertionFailed("***ERROR*** QexAsyncHttpOnVisuServiceRequest::SetAuthenticationType has no sense.",
                       __FILE__, __LINE__);
}
