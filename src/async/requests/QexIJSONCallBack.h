#pragma once
// The caller's callback of requests answered by one JSON document (JS procedures, session loading).
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexIJSONCallBack : public QexUloSharable {
public:
    ~QexIJSONCallBack() override;
    // The parsed document, a map.
    virtual HRESULT OnAnswer(QexUloAny& iDocument) = 0;
    // Never called by the library.
    virtual HRESULT OnSecondAnswer(QexUloAny& iDocument) = 0;
    virtual HRESULT OnTaskFailed() = 0;
};
