/*
 * Gathers the figures of one request and writes them out as one nested JSON object. The
 * constructor creates three statistics objects, which the getters hand out to be filled while the
 * request runs; GetJson then combines them with the counts, the request kind and the generation
 * stamp kept here. Several durations are plain differences between millisecond stamps from
 * different objects, so the report makes sense only once the task has started, generated its body,
 * been parsed and finished.
 */
#include <havrel/QexAsyncXZUQRequestStatistics.h>

#include <string>

#include <qex/QexCheck.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloTime.h>

#include <havrel/QexAsyncXZUQRequestLatency.h>

// The three objects exist from construction on and GetJson dereferences them without a null test,
// so they must stay attached.
QexAsyncXZUQRequestStatistics::QexAsyncXZUQRequestStatistics() {
    _task.Attach(new QexAsyncTaskStatistics);
    _parser.Attach(new QexA5ParserStatistics);
    _http.Attach(new QexAsyncSysHttpStatistics);
}

void QexAsyncXZUQRequestStatistics::NotifyRequestGenerationFinished() {
    _generationFinished = QexUloTime::CurrentTimeMillis();
}

HRESULT QexAsyncXZUQRequestStatistics::AddStatistics(QexAsyncStatistics&) {
    QexAssertionFailed("***ERROR*** QexAsyncXZUQRequestStatistics::AddStatistics is not implemeted", __FILE__,
                       __LINE__);
    return E_NOTIMPL;
}

HRESULT QexAsyncXZUQRequestStatistics::GetJson(QexUloJsonObject& oJson) {
    using W = QexAsyncTaskStatistics;
    const QexAsyncTaskStatistics& task = *_task;
    const QexA5ParserStatistics& parsing = *_parser;
    QexUloJsonObject json;
    json.PutString("taskId", QexUlo::UuidToHex(task.GetTaskId()).str());
    // Optional member: a task with a null builder id gets no "builtBy" at all.
    if (task.GetBuilderId() != QexUuid::Null())
        json.PutString("builtBy", QexUlo::UuidToHex(task.GetBuilderId()).str());
    json.PutString("type", "xZUQRequest");
    json.PutString("xZUQRequestId", GetName().str());
    json.PutString("xZUQRequestMode", xZUQRequest::ToString(_mode));
    json.PutString("xZUQRequestType", std::string(xZUQRequest::ToString(_mode)) + " " +
                                          xZUQRequest::ToString(_type) + " " +
                                          xZUQRequest::ToString(_searchMode));
    json.PutLong("inputObjectCount", _inputObjectCount);
    json.PutLong("resultObjectCount", parsing.GetRowCount());

    QexUloJsonObject lifeCycle;
    W::WriteTime(lifeCycle, "scheduledTime", task.GetScheduledMs());
    // With scheduled 1000, started 1040 and finished 1100, the wait is 40 ms and the elapse 60 ms.
    W::WriteElapse(lifeCycle, "waitTime", task.GetStartedMs() - task.GetScheduledMs());
    W::WriteTime(lifeCycle, "startTime", task.GetStartedMs());
    W::WriteElapse(lifeCycle, "elapse", task.GetFinishedMs() - task.GetStartedMs());
    W::WriteTime(lifeCycle, "endTime", task.GetFinishedMs());
    lifeCycle.PutLong("httpRequestEndTimestampMs", parsing.GetFinishMs());
    json.PutObject("lifeCycle", lifeCycle);

    QexUloJsonObject mainThread, parallelThread, clientElapse, details;
    // Relies on NotifyRequestGenerationFinished having been called after the task started.
    W::WriteElapse(mainThread, "requestGeneration", _generationFinished - task.GetStartedMs());
    W::WriteElapse(mainThread, "answerProcessing", task.GetProcessingElapseMs());
    W::WriteElapse(parallelThread, "answerParsing", parsing.GetFinishMs() - parsing.GetStartMs());
    clientElapse.PutObject("mainThread", mainThread);
    clientElapse.PutObject("parallelThread", parallelThread);
    details.PutObject("clientElapse", clientElapse);
    W::WriteElapse(details, "serverElapse", parsing.GetServerElapseMs());
    const std::int64_t d = QexAsyncXZUQRequestLatency::NetworkElapse(parsing, _generationFinished);
    W::WriteElapse(details, "networkElapseEstimated", d);
    // No chunk parsed: no per-chunk estimate (0).
    const int chunks = parsing.GetChunkCount();
    // Half of the network time per chunk, cut to whole milliseconds: 125 ms over 3 chunks is 125 /
    // 6 = 20.8, written as 20.
    const std::int64_t latency =
        chunks > 0 ? static_cast<std::int64_t>(static_cast<float>(d) / (2.0f * static_cast<float>(chunks)))
                   : 0;
    W::WriteElapse(details, "latencyEstimated", latency);
    QexUloJsonObject http;
    // Only S_OK adds the member; another success code such as S_FALSE leaves it out.
    if (_http->GetJson(http) == S_OK)
        details.PutObject("httpAndNetwork", http);
    json.PutObject("elapseDetails", details);
    oJson = std::move(json);
    return S_OK;
}
