#pragma once
// Holder of one semantic relation (identifier and data) inside an any-value (kind 12). Reference counting,
// hash and comparison are the sharable base's, so two holders of equal payloads are two different values;
// QueryInterface answers the holder's own identifier with the holder itself.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMSemanticRelation.h>
#include <qex/QexUloSharable.h>

// The holder's private interface identifier.
extern HAVREL_API const GUID IID_QexPLMUloSemanticRelationHolder;

class HAVREL_API QexPLMUloSemanticRelationHolder final : public QexUloSharable {
public:
    explicit QexPLMUloSemanticRelationHolder(const QexPLMSemanticRelation& relation)
        : _id(relation.GetPLMID()), _data(relation.GetData()) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    QexPLMSemanticRelation GetSemanticRelation() const { return QexPLMSemanticRelation(_id, _data); }

private:
    ~QexPLMUloSemanticRelationHolder() override = default;
    QexPLMID _id;
    QexPLMSemanticRelationData _data;
};
