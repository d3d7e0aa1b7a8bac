#pragma once
// The answer of checkout, one record per row.
#include <havrel/HavrelApi.h>
#include <havrel/RepositoryRecordListCB.h>
#include <qex/QexPLMRepositoryRecords.h>

class HAVREL_API RepositoryCheckoutCB : public RepositoryRecordListCB<RepositoryCheckoutResult> {};
