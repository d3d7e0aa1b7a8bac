#pragma once
// Writes the life of a server-query request's task into its task statistics: scheduled, started and
// finished, and the time spent between progressing and progressed and between completing and completed.
// Events out of order are failed checks (E_UNEXPECTED).
#include <cstdint>

#include <qex/QexAsyncTaskListener.h>
#include <qex/QexAsyncTaskStatistics.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncXZUQRequestTaskListener : public QexAsyncTaskListener {
public:
    QexAsyncXZUQRequestTaskListener(QexAsyncTaskStatistics* iStatistics, const QexUnicodeString& iName)
        : _statistics(iStatistics), _name(iName) {}
    ~QexAsyncXZUQRequestTaskListener() override = default;

    HRESULT HandleTaskScheduled(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskRunning(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskProgressing(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskProgressed(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskCompleting(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

    const QexUnicodeString& GetName() const { return _name; }

private:
    QexUloSR<QexAsyncTaskStatistics> _statistics;
    QexUnicodeString _name;
    bool _progressing = false;
    std::int64_t _progressingStart = 0;
    bool _completing = false;
    std::int64_t _completingStart = 0;
};
