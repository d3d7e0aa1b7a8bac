#pragma once
// An HTTP response: a status line and a body entity.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntity.h>
#include <havrel/QexUloHttpMessage.h>
#include <havrel/QexUloHttpStatusLine.h>

class HAVREL_API QexUloHttpResponse : public QexUloHttpMessage {
public:
    // The entity with one reference for the caller, or null.
    virtual QexUloHttpEntity* GetEntity() const = 0;
    virtual const QexUloHttpStatusLine& GetStatusLine() const = 0;

protected:
    QexUloHttpResponse() = default;
    ~QexUloHttpResponse() override = default;
};
