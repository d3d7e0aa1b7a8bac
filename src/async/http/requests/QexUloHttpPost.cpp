/*
 * Answers the method query with the shared POST key.
 */
#include <havrel/QexUloHttpPost.h>

#include <havrel/QexUloHttpConstants.h>

const QexUloKeyString& QexUloHttpPost::GetMethod() const {
    return QexUloHttpConstants::s().Post;
}
