/*
 * Answers the method query with the shared PUT key.
 */
#include <havrel/QexUloHttpPut.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpPut::GetMethod() const {
    return QexUloHttpConstants::s().Put;
}
