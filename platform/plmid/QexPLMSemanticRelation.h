#pragma once
// A semantic relation crossed on a path: the identifier of the relation's target and what the
// relation is (its data). Plain values.
#include <qex/QexPLMID.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUnicodeString.h>

struct QexPLMSemanticRelationData {
    QexPLMTypeId type;         // the relation's type
    QexUnicodeString role;     // its role
    QexUnicodeString category; // its semantic category
    friend bool operator==(const QexPLMSemanticRelationData&, const QexPLMSemanticRelationData&) = default;
};

class QexPLMSemanticRelation {
public:
    QexPLMSemanticRelation() = default;
    QexPLMSemanticRelation(const QexPLMID& id, const QexPLMSemanticRelationData& data)
        : _id(id), _data(data) {}

    const QexPLMID& GetPLMID() const { return _id; }
    const QexPLMSemanticRelationData& GetData() const { return _data; }

    friend bool operator==(const QexPLMSemanticRelation&, const QexPLMSemanticRelation&) = default;

private:
    QexPLMID _id;
    QexPLMSemanticRelationData _data;
};
