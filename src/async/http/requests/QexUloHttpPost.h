/*
 * Adds the method to the entity-enclosing request, which holds the body.
 */
#pragma once
// An HTTP POST request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntityEnclosingRequest.h>

class HAVREL_API QexUloHttpPost : public QexUloHttpEntityEnclosingRequest {
public:
    explicit QexUloHttpPost(const QexUnicodeString& iURL) : QexUloHttpEntityEnclosingRequest(iURL) {}
    // "POST"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so a plain delete from outside fails to compile.
    ~QexUloHttpPost() override = default;
};
