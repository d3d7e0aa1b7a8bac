/*
 * Answers the method query with the shared HEAD key.
 */
#include <havrel/QexUloHttpHead.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpHead::GetMethod() const {
    return QexUloHttpConstants::s().Head;
}
