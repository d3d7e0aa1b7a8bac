/*
 * Adds the method to the entity-enclosing request, whose SetEntity supplies the body.
 */
#pragma once
// An HTTP PATCH request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntityEnclosingRequest.h>

class HAVREL_API QexUloHttpPatch : public QexUloHttpEntityEnclosingRequest {
public:
    explicit QexUloHttpPatch(const QexUnicodeString& iURL) : QexUloHttpEntityEnclosingRequest(iURL) {}
    // "PATCH"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so it cannot live as a local variable.
    ~QexUloHttpPatch() override = default;
};
