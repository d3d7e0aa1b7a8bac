/*
 * Answers the method query with the shared OPTIONS key.
 */
#include <havrel/QexUloHttpOptions.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpOptions::GetMethod() const {
    return QexUloHttpConstants::s().Options;
}
