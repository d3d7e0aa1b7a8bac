/*
 * Adds only the method to the general request; no entity can be set.
 */
#pragma once
// An HTTP TRACE request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpTrace : public QexUloHttpRequest {
public:
    explicit QexUloHttpTrace(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    // "TRACE"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so it cannot live as a local variable.
    ~QexUloHttpTrace() override = default;
};
