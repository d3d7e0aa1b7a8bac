/*
 * Declares a handler base without data members, so a derived handler brings its own state and
 * overrides just the callbacks it cares about. A callback left alone reports E_NOTIMPL to whoever
 * drives the expand, not success.
 */
#pragma once
// Base of expand result handlers: every callback answers E_NOTIMPL until a derived handler overrides it.
#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMExpandResultHandlerExtended.h>

class HAVREL_API QexPLMExpandResultHandlerExtendedAdapter : public QexIPLMExpandResultHandlerExtended {
public:
    QexPLMExpandResultHandlerExtendedAdapter() = default;

    // Also answers for QexIPLMExpandResultHandlerExtended.
    HRESULT QueryInterface(const GUID& iid, void** out) override;

    HRESULT StartResult(int iResult) override;
    HRESULT EndResult(int iResult) override;
    HRESULT StartPath(int iPath) override;
    HRESULT EndPath() override;
    HRESULT StartBlock() override;
    HRESULT EndBlock(int iBlock) override;
    HRESULT Record(QexIPLMRecordRead* iRecord, unsigned char iLeaf) override;
    HRESULT BrokenRecord(QexIPLMRecordRead* iRecord) override;
    HRESULT SRCrossed(const QexPLMID& iObject, const QexPLMSemanticRelation& iRelation) override;
    HRESULT GlobalReport(QexIPLMError* iError) override;

protected:
    // Protected, so outside code cannot delete a handler through this type; derived classes can
    // still run it as part of their own destruction.
    ~QexPLMExpandResultHandlerExtendedAdapter() override = default;
};
