/*
 * Converts the branch definitions into the request's single structured parameter, named branches.
 * The plain name and value lists stay empty, as AddParam is not called.
 */
#pragma once
// The content of branches at their iterations.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryCheckout : public QexXZUQRequestRepository {
public:
    explicit QexXZUQRequestRepositoryCheckout(const QexUloArray<RepositoryBranchDef>& iBranches)
        : QexXZUQRequestRepository(checkout) {
        StructParamName = "branches";
        RepositoryBranchDef::ToAny(iBranches, 19, StructParamValue);
    }
};
