/*
 * Manages the execution result's reference by hand, beside plain progress counts.
 */
#include <qex/QexAsyncTaskExtension.h>

QexAsyncTaskExtension::~QexAsyncTaskExtension() {
    if (_execResult)
        _execResult->Release();
}

void QexAsyncTaskExtension::SetProgressData(std::int64_t done, std::int64_t total) {
    _progressDone = done;
    _progressTotal = total;
}

void QexAsyncTaskExtension::SetExecResult(IUnknown* result) {
    // AddRef comes first so that passing the object already held cannot free it midway.
    if (result)
        result->AddRef();
    if (_execResult)
        _execResult->Release();
    _execResult = result;
}
