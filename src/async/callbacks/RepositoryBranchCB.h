#pragma once
// The answer of branch: the definition of its one row.
#include <havrel/HavrelApi.h>
#include <havrel/RepositoryRowsCB.h>
#include <qex/QexPLMRepositoryRecords.h>

class HAVREL_API RepositoryBranchCB : public RepositoryRowsCB {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* iAnswer) override;
    const RepositoryBranchDef& GetBranch() const { return _branch; }

private:
    RepositoryBranchDef _branch;
};
