/*
 * Gathers the rows of finished parts in _rows and reports to the caller's callback when a group
 * ends. OnTaskCompleted takes the mutex, lets _gather add a part's rows, and answers on the
 * completion that has a null group id or is an aggregate. A failure is reported at once, not at
 * the group's end, and _groupFailed then holds back further reports until that end clears it.
 */
#include "QexAsyncInternalCallback.h"

#include <string>

#include <qex/QexA5Parser.h>
#include <qex/QexA5ParserResultsAccessor.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexEktXmlTraces.h>

#include <havrel/QexXZUQAnswerQexA5RowInternal.h>

QexAsyncInternalCallback::QexAsyncInternalCallback(QexIXZUQCallBack& iCallback) : _callback(&iCallback) {}

QexAsyncInternalCallback::~QexAsyncInternalCallback() = default;

void QexAsyncInternalCallback::_fail() {
    if (_groupFailed)
        return;
    _groupFailed = true;
    _callback->OnTaskFailed();
}

bool QexAsyncInternalCallback::_gather(QexAsyncTaskContextBase_NG& iContext) {
    if (iContext.GetOutcome() >= QexAsyncTaskContextBase_NG::kOutcomeFailed ||
        iContext.GetState() != QexAsyncTaskContextBase_NG::kStateDone)
        return false;
    // A finished task always comes with its result holder; one without cannot be read.
    if (!iContext.GetExtension())
        return false;
    QexAsyncHttpRequestResult* result = iContext.GetHttpResult();
    QexA5Parser* parser = result ? result->GetQexA5Parser() : nullptr;
    // An answer without a parser counts as a part with no rows, not as a failure.
    if (!parser)
        return true;
    if (parser->HasServerGlobalError()) {
        if (QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write("QexAsyncInternalCallback::OnTaskCompleted", "Error", "ADP",
                                   ("Global Error catched: " + parser->GetServerGlobalError().str()).c_str());
        return false;
    }
    QexA5ParserResultsAccessor rows(parser);
    QexA5::CsvRow* row = nullptr;
    while (rows.GetNextRow(row) == S_OK) {
        _rows.Append(row);
        row->Release();
        row = nullptr;
    }
    return true;
}

HRESULT QexAsyncInternalCallback::OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) {
    if (!iContext || !iContext->IsCompletion())
        return S_OK;
    // Held to the end, so the caller's callback also runs under this lock and must not cause a
    // completion of this object on the same thread: std::mutex is not recursive.
    const std::lock_guard<std::mutex> lock(_mutex);
    // A lone task has a null group id, so its one completion both gathers the rows and ends the
    // group.
    const bool groupEnd = iContext->GetGroupId().IsNull() || iContext->IsAggregate();
    if (iContext->GetStatus() != 0) {
        _fail();
    } else if (!iContext->IsAggregate() && !_gather(*iContext)) {
        _fail();
    } else if (groupEnd && !_groupFailed) {
        if (iContext->GetOutcome() < QexAsyncTaskContextBase_NG::kOutcomeFailed) {
            QexUloSR<QexXZUQAnswerQexA5RowInternal> answer;
            answer.Attach(new QexXZUQAnswerQexA5RowInternal(_rows));
            _callback->OnAnswer(answer.Get());
        } else {
            _fail();
        }
    }
    if (groupEnd)
        _groupFailed = false;
    return S_OK;
}
