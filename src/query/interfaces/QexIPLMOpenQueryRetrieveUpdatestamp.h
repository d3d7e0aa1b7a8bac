#pragma once
// Query of the update stamps of objects, implemented by a client library
// ("CreatePLMxOpenQueryRetrieveUpdatestamp" or "CreatexIPMLOpenQueryRetrieveUpdatestamp").
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>

#include <havrel/HavrelApi.h>

class QexIPLMCompRecordReadSet;
class QexPLMID;

class HAVREL_API QexIPLMOpenQueryRetrieveUpdatestamp {
public:
    QexIPLMOpenQueryRetrieveUpdatestamp() = default;
    QexIPLMOpenQueryRetrieveUpdatestamp(const QexIPLMOpenQueryRetrieveUpdatestamp&) = default;
    // 0
    virtual ~QexIPLMOpenQueryRetrieveUpdatestamp();
    // 1
    virtual HRESULT Init(const QexUloArray<QexPLMID>& iIds) = 0;
    // 2
    virtual HRESULT Execute(QexIPLMCompRecordReadSet*& oSet) = 0;
};
