/*
 * Hands out the held entity, adding a reference that the caller must release.
 */
#include <havrel/QexUloHttpEntityEnclosingRequest.h>

QexUloHttpEntity* QexUloHttpEntityEnclosingRequest::GetEntity() const {
    if (QexUloHttpEntity* entity = _entity.Get()) {
        entity->AddRef();
        return entity;
    }
    return nullptr;
}
