#pragma once
// What a PLM type keeps of its relations, sub-relations and path types, and the repository keys
// (connected providers) under which the recomputed parts were filled.
#include <memory>

#include <havrel/QexPLMCommand.h>
#include <havrel/QexPLMPathTypeHLoader.h>
#include <havrel/QexPLMRelation.h>
#include <qex/QexUloList.h>

class QexPLMType;

struct QexPLMTypeRelationCache {
    std::unique_ptr<QexUloList<QexPLMRelation>> _Relations;
    std::unique_ptr<QexUloList<QexPLMRelation>> _SubRelations;
    bool _SubRelationsDone = false;
    QexUnicodeString _SubRelationsRepoKey;
    QexPLMPathTypeHMap _LocalPathTypes;
    bool _LocalPathTypesDone = false;
    QexUnicodeString _LocalPathTypesRepoKey;
    QexPLMPathTypeHMap _GlobalPathTypes;
    bool _GlobalPathTypesDone = false;
    QexUnicodeString _GlobalPathTypesRepoKey;
    std::unique_ptr<QexUloList<QexPLMCommand>> _Commands;
    QexUloList<QexPLMType> _InstantiationOwnerTypes;
    bool _InstantiationOwnerTypesDone = false;
};
