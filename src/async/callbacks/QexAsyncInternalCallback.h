#pragma once
// The engine's completion callback of requests answered in rows: gathers the rows of every finished
// part and, when the request as a whole has finished, gives the caller one answer over all rows
// gathered so far, or one failure. Completions of one execution may come from several engine threads
// (the builder part and the other instructions run as separate logical tasks), so the rows and the
// failure mark are kept under a mutex.
#include <mutex>

#include <qex/QexA5CsvRow.h>
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQCallBack.h>

class HAVREL_API QexAsyncInternalCallback : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    explicit QexAsyncInternalCallback(QexIXZUQCallBack& iCallback);

    // At most one failure per finished group, never followed by an answer for that group.
    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

protected:
    ~QexAsyncInternalCallback() override;

private:
    // Gathers the part's rows; false when the part failed.
    bool _gather(QexAsyncTaskContextBase_NG& iContext);
    void _fail();

    std::mutex _mutex;
    QexUloSR<QexIXZUQCallBack> _callback;
    QexUloList<QexA5::CsvRow> _rows;
    bool _groupFailed = false;
};
