/*
 * Records parsing times through an inner listener and triggers publication at the end of parsing.
 * Without a probe the inner listener gets no statistics either, so the callbacks do nothing and
 * answer S_OK.
 */
#include <havrel/QexAsyncXZUQRequestParserListenerLatency.h>

#include <qex/QexCheck.h>

QexAsyncXZUQRequestParserListenerLatency::QexAsyncXZUQRequestParserListenerLatency(
    QexAsyncXZUQRequestLatency* iProbe)
    : _probe(iProbe), _times(iProbe ? iProbe->GetParserStatistics() : nullptr) {}

HRESULT QexAsyncXZUQRequestParserListenerLatency::HandleParsingFinished(std::int64_t iFinishedMs,
                                                                        std::int64_t iServerElapse,
                                                                        int iRows) {
    // Must come before publishing, which reads the finish time and server time recorded here.
    _times.HandleParsingFinished(iFinishedMs, iServerElapse, iRows);
    if (!_probe)
        return S_OK;
    const HRESULT hr = _probe->PublishLatency();
    // S_FALSE, for a sample left out, passes this check and becomes S_OK.
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}
