/*
 * Adds only the method to the general request; no entity can be set.
 */
#pragma once
// An HTTP HEAD request.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>

class HAVREL_API QexUloHttpHead : public QexUloHttpRequest {
public:
    explicit QexUloHttpHead(const QexUnicodeString& iURL) : QexUloHttpRequest(iURL) {}
    // "HEAD"
    const QexUloKeyString& GetMethod() const override;

protected:
    // Protected, so a plain delete from outside fails to compile.
    ~QexUloHttpHead() override = default;
};
