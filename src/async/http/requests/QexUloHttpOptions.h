/*
 * Adds only the method to the general request and has no entity.
 */
#pragma once
// An HTTP OPTIONS request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpOptions : public QexUloHttpRequest {
public:
    explicit QexUloHttpOptions(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    // "OPTIONS"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so outside code cannot delete it directly.
    ~QexUloHttpOptions() override = default;
};
