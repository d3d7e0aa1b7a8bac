/*
 * Adds only the method to the general request; it has no body entity.
 */
#pragma once
// An HTTP DELETE request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpDelete : public QexUloHttpRequest {
public:
    explicit QexUloHttpDelete(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    // "DELETE"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so outside code cannot delete it directly.
    ~QexUloHttpDelete() override = default;
};
