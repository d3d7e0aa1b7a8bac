/*
 * Turns a binary record, its identifier and a block of attributes into a record read. The longer
 * Create also takes two strong relationships, each as a kind followed by its target; the shorter
 * one is for records without them. Neither returns an HRESULT, so the returned pointer is the only
 * result a caller gets.
 */
#pragma once
// Maker of record reads from their binary form, implemented by a client library
// ("CreateRecordReadAdapterImplExposed"). Each record read it gives belongs to the caller.
#include <qex/QexPLMStrongRelationshipId.h>

#include <havrel/HavrelApi.h>

class QexBinary;
class QexIPLMRecordRead;
class QexPLMID;
class QexUloKeyValueBlock;

class HAVREL_API QexIPLMRecordReadAdapterImplExposed {
public:
    // The defaulted constructor must be spelled out, since the declared copy constructor removes
    // the implicit one.
    QexIPLMRecordReadAdapterImplExposed() = default;
    QexIPLMRecordReadAdapterImplExposed(const QexIPLMRecordReadAdapterImplExposed&) = default;
    // 0
    virtual ~QexIPLMRecordReadAdapterImplExposed();
    // 1
    virtual QexIPLMRecordRead* Create(const QexPLMID& iId, const QexBinary& iRecord,
                                      QexPLMStrongRelationshipId::eStrongRelId iFirstRelationship,
                                      const QexPLMID& iFirstTarget,
                                      QexPLMStrongRelationshipId::eStrongRelId iSecondRelationship,
                                      const QexPLMID& iSecondTarget,
                                      const QexUloKeyValueBlock& iAttributes) = 0;
    // 2
    virtual QexIPLMRecordRead* Create(const QexPLMID& iId, const QexBinary& iRecord,
                                      const QexUloKeyValueBlock& iAttributes) = 0;
};
