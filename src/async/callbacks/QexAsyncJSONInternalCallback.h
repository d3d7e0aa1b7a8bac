#pragma once
// The engine's completion callback of requests answered by one JSON document: reads the whole answer,
// parses it and gives the caller the document, or one failure (a document that does not parse too, so
// that a caller not waiting is never left without an entry).
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIJSONCallBack.h>

class HAVREL_API QexAsyncJSONInternalCallback : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    explicit QexAsyncJSONInternalCallback(QexIJSONCallBack& iCallback);

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

protected:
    ~QexAsyncJSONInternalCallback() override;

private:
    QexUloSR<QexIJSONCallBack> _callback;
};
