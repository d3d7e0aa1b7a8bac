#include <qex/QexSysCurl.h>

#include <curl/curl.h>

void QexSysCurl::GlobalInit() {
    // The thread-safe initialisation of a local static runs curl_global_init exactly once.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}
