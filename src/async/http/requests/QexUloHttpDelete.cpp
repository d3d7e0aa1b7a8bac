/*
 * Answers the method query with the shared DELETE key.
 */
#include <havrel/QexUloHttpDelete.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpDelete::GetMethod() const {
    return QexUloHttpConstants::s().Delete;
}
