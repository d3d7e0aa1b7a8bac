/*
 * Puts the repository name, an optional content type and the first branch name into an init_repo
 * request as named parameters.
 */
#pragma once
// A new repository with its first branch; the answer gives their identifiers.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryInit : public QexXZUQRequestRepository {
public:
    QexXZUQRequestRepositoryInit(const QexUnicodeString& iRepository, const QexUnicodeString& iContentType,
                                 const QexUnicodeString& iBranch)
        : QexXZUQRequestRepository(init_repo) {
        AddParam("repoName", iRepository);
        // An empty content type is left out instead of being added as an empty parameter.
        if (!iContentType.IsEmpty())
            AddParam("contentType", iContentType);
        AddParam("branchName", iBranch);
        // RepositoryInit accepts exactly these two outputs, repository first, then branch.
        OutputCount = 2;
    }
};
