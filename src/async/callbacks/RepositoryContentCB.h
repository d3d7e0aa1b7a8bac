#pragma once
// The answer of query_contentid, one record per row.
#include <havrel/HavrelApi.h>
#include <havrel/RepositoryRecordListCB.h>
#include <qex/QexPLMRepositoryRecords.h>

class HAVREL_API RepositoryContentCB : public RepositoryRecordListCB<RepositoryItemDef> {};
