/*
 * Answers the method query with the shared TRACE key.
 */
#include <havrel/QexUloHttpTrace.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpTrace::GetMethod() const {
    return QexUloHttpConstants::s().Trace;
}
