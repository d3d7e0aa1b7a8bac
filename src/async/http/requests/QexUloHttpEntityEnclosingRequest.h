#pragma once
// A request that carries a body entity (POST, PUT, PATCH); one reference held, may be null.
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntity.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpEntityEnclosingRequest : public QexUloHttpRequest {
public:
    // The entity with one reference for the caller, or null.
    QexUloHttpEntity* GetEntity() const;
    // Holds a reference on the new entity and releases the previous one.
    void SetEntity(QexUloHttpEntity* iEntity) { _entity = iEntity; }

protected:
    explicit QexUloHttpEntityEnclosingRequest(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    ~QexUloHttpEntityEnclosingRequest() override = default;

private:
    QexUloSR<QexUloHttpEntity> _entity;
};
