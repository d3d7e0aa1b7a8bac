#pragma once
// The answer of check-in and commit, one record per row.
#include <havrel/HavrelApi.h>
#include <havrel/RepositoryRecordListCB.h>
#include <qex/QexPLMRepositoryRecords.h>

class HAVREL_API RepositoryBranchListCB : public RepositoryRecordListCB<RepositoryBranchDef> {};
