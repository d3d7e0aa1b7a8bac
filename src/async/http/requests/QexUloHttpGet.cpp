/*
 * Answers the method query with the shared GET key.
 */
#include <havrel/QexUloHttpGet.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpGet::GetMethod() const {
    return QexUloHttpConstants::s().Get;
}
