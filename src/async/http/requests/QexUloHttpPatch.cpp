/*
 * Answers the method query with the shared PATCH key.
 */
#include <havrel/QexUloHttpPatch.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpPatch::GetMethod() const {
    return QexUloHttpConstants::s().Patch;
}
