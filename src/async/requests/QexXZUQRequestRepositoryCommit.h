/*
 * Builds a commit request in its constructor: RepositoryBranchDef::ToAny packs the given
 * iterations into one value, kept as the struct parameter named "iterations".
 */
#pragma once
// Iterations made commits.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryCommit : public QexXZUQRequestRepository {
public:
    explicit QexXZUQRequestRepositoryCommit(const QexUloArray<RepositoryBranchDef>& iIterations)
        : QexXZUQRequestRepository(commit) {
        StructParamName = "iterations";
        RepositoryBranchDef::ToAny(iIterations, 31, StructParamValue);
    }
};
