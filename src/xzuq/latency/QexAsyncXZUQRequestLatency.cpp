/*
 * Turns the times of one request into one latency sample. The generation stamp must be set and the
 * parsing times recorded before PublishLatency, which computes from both.
 */
#include <havrel/QexAsyncXZUQRequestLatency.h>

#include <qex/QexCheck.h>
#include <qex/QexUloTime.h>

#include <havrel/QexAsyncLatency.h>

QexAsyncXZUQRequestLatency::QexAsyncXZUQRequestLatency() {
    _parserStatistics.Attach(new QexA5ParserStatistics);
}

HRESULT QexAsyncXZUQRequestLatency::NotifyRequestGenerationFinished() {
    _generationFinished = QexUloTime::CurrentTimeMillis();
    return S_OK;
}

// Generation finished at 1000, parsing from 1500 to 1900 and 300 of server time give 200. With two
// chunks that took 250 together, the 150 between them are added: 350, published as 175 per chunk.
std::int64_t QexAsyncXZUQRequestLatency::NetworkElapse(const QexA5ParserStatistics& iParsing,
                                                       std::int64_t iGenerationFinished) {
    std::int64_t d = iParsing.GetStartMs() - iGenerationFinished - iParsing.GetServerElapseMs();
    if (iParsing.GetChunkCount() > 1)
        d += iParsing.GetFinishMs() - iParsing.GetStartMs() - iParsing.GetTimeInChunksMs();
    return d;
}

HRESULT QexAsyncXZUQRequestLatency::PublishLatency() {
    if (!_parserStatistics)
        return E_FAIL;
    const std::int64_t d = NetworkElapse(*_parserStatistics, _generationFinished);
    const int chunks = _parserStatistics->GetChunkCount();
    // Without a chunk there is no per-chunk time to publish.
    if (d < 0 || chunks < 1)
        return S_FALSE;
    const double sample = static_cast<double>(static_cast<float>(d) / static_cast<float>(chunks));
    // Negative waits have returned above, so the estimate's own refusal of negative samples is not
    // expected here.
    const HRESULT hr = QexAsyncLatency::s().AddNewLatency(sample);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}
