/*
 * Builds a query_contentid request in its constructor: RepositoryItemDef::ToAny packs the given
 * object identifiers into the struct parameter named "content".
 */
#pragma once
// The content identifiers of objects.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryGetContentid : public QexXZUQRequestRepository {
public:
    explicit QexXZUQRequestRepositoryGetContentid(const QexUloArray<QexUuid>& iIds)
        : QexXZUQRequestRepository(query_contentid) {
        StructParamName = "content";
        RepositoryItemDef::ToAny(iIds, StructParamValue);
    }
};
