/*
 * Converts the inputs into the request's single structured parameter, named content. No plain
 * parameter is added, so the name and value lists stay empty.
 */
#pragma once
// New iterations of branches from their content.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryCheckin : public QexXZUQRequestRepository {
public:
    explicit QexXZUQRequestRepositoryCheckin(const QexUloArray<RepositoryCheckinInput>& iContent)
        : QexXZUQRequestRepository(checkin) {
        StructParamName = "content";
        RepositoryCheckinInput::ToAny(iContent, StructParamValue);
    }
};
