/*
 * Hands out the entity with an added reference that the caller must release, or null without one.
 */
#include <havrel/QexUloBasicHttpResponse.h>

QexUloBasicHttpResponse::QexUloBasicHttpResponse(const QexUloHttpStatusLine& iStatusLine)
    : _statusLine(iStatusLine) {}

QexUloHttpEntity* QexUloBasicHttpResponse::GetEntity() const {
    if (QexUloHttpEntity* entity = _entity.Get()) {
        entity->AddRef();
        return entity;
    }
    return nullptr;
}
