/*
 * Writes the figures as JSON; on failure the caller's object stays as it was, on success its
 * earlier content is lost.
 */
#include <qex/QexAsyncSysHttpStatistics.h>

#include <qex/QexUloJsonObject.h>

HRESULT QexAsyncSysHttpStatistics::GetJson(QexUloJsonObject& json) {
    if (_end == 0)
        return E_FAIL;
    json = QexUloJsonObject();
    json.PutLong("start", _start);
    json.PutLong("firstByte", _firstByte);
    json.PutLong("end", _end);
    json.PutLong("sent", _sent);
    json.PutLong("received", _received);
    return S_OK;
}
