#pragma once
// Hands the parsing times of a request's answer to its latency probe, and has the probe publish its
// sample once parsing finished.
#include <qex/QexA5ParserListener.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexAsyncXZUQRequestLatency.h>
#include <havrel/QexAsyncXZUQRequestParserListener.h>

class HAVREL_API QexAsyncXZUQRequestParserListenerLatency : public QexA5ParserListener {
public:
    explicit QexAsyncXZUQRequestParserListenerLatency(QexAsyncXZUQRequestLatency* iProbe);
    ~QexAsyncXZUQRequestParserListenerLatency() override = default;

    HRESULT HandleParsingStarted() override { return _times.HandleParsingStarted(); }
    // Then publishes the sample; a failure to publish is a failed check and is returned.
    HRESULT HandleParsingFinished(std::int64_t iFinishedMs, std::int64_t iServerElapse, int iRows) override;
    HRESULT HandleParsingStartedChunck() override { return _times.HandleParsingStartedChunck(); }
    HRESULT HandleParsingFinishedChunck() override { return _times.HandleParsingFinishedChunck(); }

private:
    QexUloSR<QexAsyncXZUQRequestLatency> _probe;
    QexAsyncXZUQRequestParserListener _times; // over the probe's parser statistics
};
