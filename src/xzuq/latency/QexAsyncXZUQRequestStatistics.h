#pragma once
// Statistics of one server-query request, kept when request statistics are on: what was asked, the
// task's life, the answer's parsing and the HTTP exchange, written as one JSON object.
#include <cstdint>

#include <qex/QexA5ParserStatistics.h>
#include <qex/QexAsyncStatistics.h>
#include <qex/QexAsyncSysHttpStatistics.h>
#include <qex/QexAsyncTaskStatistics.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestEnums.h>

class HAVREL_API QexAsyncXZUQRequestStatistics : public QexAsyncStatistics {
public:
    QexAsyncXZUQRequestStatistics();

    void SetName(const QexUnicodeString& iName) override { QexAsyncStatistics::SetName(iName); }
    const QexUnicodeString& GetName() const override { return QexAsyncStatistics::GetName(); }
    // Replaces the object with the statistics (members in a fixed order).
    HRESULT GetJson(QexUloJsonObject& oJson) override;
    // Not offered: a failed check and E_NOTIMPL.
    HRESULT AddStatistics(QexAsyncStatistics& iOther) override;

    void SetxZUQRequestType(xZUQRequest::EType iType) { _type = iType; }
    void SetxZUQRequestMode(xZUQRequest::EMode iMode) { _mode = iMode; }
    void SetSearchMode(xZUQRequest::ESearchMode iMode) { _searchMode = iMode; }
    void SetInputObjectCount(std::int64_t iCount) { _inputObjectCount = iCount; }
    // Stamps the current time: the body is written.
    void NotifyRequestGenerationFinished();

    QexAsyncTaskStatistics* GetTaskStatistics() const { return _task.Get(); }
    QexA5ParserStatistics* GetParserStatistics() const { return _parser.Get(); }
    QexAsyncSysHttpStatistics* GetSysHttpStatistics() const { return _http.Get(); }

protected:
    ~QexAsyncXZUQRequestStatistics() override = default;

private:
    xZUQRequest::EType _type = xZUQRequest::NoType;
    xZUQRequest::EMode _mode = xZUQRequest::NoMode;
    xZUQRequest::ESearchMode _searchMode = xZUQRequest::QueryOnServer;
    std::int64_t _generationFinished = 0;
    std::int64_t _inputObjectCount = 0;
    QexUloSR<QexAsyncTaskStatistics> _task;
    QexUloSR<QexA5ParserStatistics> _parser;
    QexUloSR<QexAsyncSysHttpStatistics> _http;
};
