#pragma once
// Hands the parsing times of a request's answer to its parser statistics (nothing without them).
#include <qex/QexA5ParserListener.h>
#include <qex/QexA5ParserStatistics.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncXZUQRequestParserListener : public QexA5ParserListener {
public:
    explicit QexAsyncXZUQRequestParserListener(QexA5ParserStatistics* iStatistics)
        : _statistics(iStatistics) {}
    ~QexAsyncXZUQRequestParserListener() override = default;

    HRESULT HandleParsingStarted() override;
    HRESULT HandleParsingFinished(std::int64_t iFinishedMs, std::int64_t iServerElapse, int iRows) override;
    HRESULT HandleParsingStartedChunck() override;
    HRESULT HandleParsingFinishedChunck() override;

private:
    QexUloSR<QexA5ParserStatistics> _statistics;
};
