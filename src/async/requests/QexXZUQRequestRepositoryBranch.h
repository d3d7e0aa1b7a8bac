/*
 * Lays out a branch creation as five plain parameters, with the two identifiers written as
 * hexadecimal text. The structured parameter stays unset.
 */
#pragma once
// A new branch from an iteration of another.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryBranch : public QexXZUQRequestRepository {
public:
    QexXZUQRequestRepositoryBranch(const RepositoryBranchDef& iSource, const QexUnicodeString& iBranchName,
                                   const QexUnicodeString& iIntent)
        : QexXZUQRequestRepository(branch) {
        // AddParam appends a name and its value together, so both lists match by index: repoId is
        // first, intent fifth.
        AddParam("repoId", QexUlo::UuidToHex(iSource.repoId));
        AddParam("branchId", QexUlo::UuidToHex(iSource.branchId));
        AddParam("iterationRef", iSource.iterationRef);
        AddParam("branchName", iBranchName);
        AddParam("intent", iIntent);
    }
};
