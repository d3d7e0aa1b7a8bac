/*
 * Keeps the context's special members out of line and reads the HTTP result through the extension,
 * answering null when there is no extension.
 */
#include <qex/QexAsyncTaskContextBase_NG.h>

QexAsyncTaskContextBase_NG::QexAsyncTaskContextBase_NG() = default;
QexAsyncTaskContextBase_NG::QexAsyncTaskContextBase_NG(const QexAsyncTaskContextBase_NG& other) = default;
QexAsyncTaskContextBase_NG&
QexAsyncTaskContextBase_NG::operator=(const QexAsyncTaskContextBase_NG& other) = default;
QexAsyncTaskContextBase_NG::~QexAsyncTaskContextBase_NG() = default;

QexAsyncHttpRequestResult* QexAsyncTaskContextBase_NG::GetHttpResult() const {
    return _extension ? _extension->GetHttpResult() : nullptr;
}
