#pragma once
// The branches of a named session; answered by one JSON document.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestRepository.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexUloHex.h>

class HAVREL_API QexXZUQRequestRepositoryLoadSession : public QexXZUQRequestRepository {
public:
    explicit QexXZUQRequestRepositoryLoadSession(const QexUnicodeString& iSessionName)
        : QexXZUQRequestRepository(LoadSession) {
        AddParam("sessionName", iSessionName);
    }
};
