/*
 * Adds the method to the entity-enclosing request, which holds the body.
 */
#pragma once
// An HTTP PUT request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntityEnclosingRequest.h>

class HAVREL_API QexUloHttpPut : public QexUloHttpEntityEnclosingRequest {
public:
    explicit QexUloHttpPut(const QexUnicodeString& iURL) : QexUloHttpEntityEnclosingRequest(iURL) {}
    // "PUT"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so outside code cannot delete it directly.
    ~QexUloHttpPut() override = default;
};
