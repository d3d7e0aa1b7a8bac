/*
 * Stamps the current time at each life-cycle notification and reports the stamps as JSON. A
 * repeated notification overwrites the earlier stamp, and 0 means that none has come yet.
 */
#include <qex/QexAsyncTaskStatistics.h>

#include <qex/QexUloJsonObject.h>
#include <qex/QexUloTime.h>

void QexAsyncTaskStatistics::NotifyScheduled() {
    _scheduled = QexUloTime::CurrentTimeMillis();
}
void QexAsyncTaskStatistics::NotifyStarted() {
    _started = QexUloTime::CurrentTimeMillis();
}
void QexAsyncTaskStatistics::NotifyFinished() {
    _finished = QexUloTime::CurrentTimeMillis();
}

void QexAsyncTaskStatistics::WriteTime(QexUloJsonObject& json, const char* name, std::int64_t ms) {
    json.PutLong(name, ms);
}

void QexAsyncTaskStatistics::WriteElapse(QexUloJsonObject& json, const char* name, std::int64_t ms) {
    json.PutLong(name, ms);
}

// Replaces the object's previous content; the task and builder ids are left out and must be read
// through their getters.
HRESULT QexAsyncTaskStatistics::GetJson(QexUloJsonObject& json) {
    json = QexUloJsonObject();
    WriteTime(json, "scheduled", _scheduled);
    WriteTime(json, "started", _started);
    WriteTime(json, "finished", _finished);
    WriteElapse(json, "processing", _processing);
    return S_OK;
}
