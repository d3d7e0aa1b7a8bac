#pragma once
// The caller's callback of server requests answered in rows. The services hold a reference to it while
// the request runs; its entries may be called on the task engine's threads.
#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQAnswer.h>
#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexIXZUQCallBack : public QexUloSharable {
public:
    ~QexIXZUQCallBack() override;
    // All rows gathered so far; once per finished logical task.
    virtual HRESULT OnAnswer(QexIXZUQAnswer* iAnswer) = 0;
    // Never called by the library.
    virtual HRESULT OnSecondAnswer(QexIXZUQAnswer* iAnswer) = 0;
    // The request failed; the cause is in the traces.
    virtual HRESULT OnTaskFailed() = 0;
};
