/*
 * Replaces the failure code of the identifier's own lookup with a null name that callers can test.
 */
#include <havrel/QexPLMIDHelpers.h>

#include <qex/QexPLMID.h>

QexPLMRepositoryName QexPLMIDHelpers::GetRepositoryName(const QexPLMID& iId) {
    QexPLMRepositoryName repository;
    if (FAILED(iId.GetRepositoryName(repository)))
        return QexPLMRepositoryName::Null;
    return repository;
}
