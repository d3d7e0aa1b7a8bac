/*
 * Adds only the method to the general request, without a body entity.
 */
#pragma once
// An HTTP GET request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpGet : public QexUloHttpRequest {
public:
    explicit QexUloHttpGet(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    // "GET"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, which rules out local variables.
    ~QexUloHttpGet() override = default;
};
