/*
 * Answers every tube request with E_NOTIMPL, clearing the caller's pointer first.
 */
#include <qex/QexIvdSessionRecordServices.h>

HRESULT QexIvdSessionRecordServices::CreateTube(QexHashDico*, QexIComSidlStreamTube** tube) {
    if (tube)
        *tube = nullptr;
    return E_NOTIMPL;
}
