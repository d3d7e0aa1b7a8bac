#pragma once
// The latency probe of one server-query request: the times of its answer's parsing and the moment its
// body was written, from which it publishes one sample to the process-wide estimate.
#include <cstdint>

#include <qex/QexA5ParserStatistics.h>
#include <qex/QexHResult.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloSharable.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncXZUQRequestLatency : public QexUloSharable {
public:
    QexAsyncXZUQRequestLatency();

    // Stamps the current time: the body is written.
    HRESULT NotifyRequestGenerationFinished();
    // The wait for the answer less the server's own time, per chunk: S_OK once added to the estimate,
    // S_FALSE when there is nothing to publish (a negative wait, or no chunk parsed).
    HRESULT PublishLatency();

    QexA5ParserStatistics* GetParserStatistics() const { return _parserStatistics.Get(); }
    std::int64_t GetGenerationFinishedMs() const { return _generationFinished; }

    // D: parsing start - generation finished - server elapse, plus, over more than one chunk, the time
    // of the parsing spent between chunks.
    static std::int64_t NetworkElapse(const QexA5ParserStatistics& iParsing,
                                      std::int64_t iGenerationFinished);

protected:
    ~QexAsyncXZUQRequestLatency() override = default;

private:
    QexUloSR<QexA5ParserStatistics> _parserStatistics;
    std::int64_t _generationFinished = 0;
};
