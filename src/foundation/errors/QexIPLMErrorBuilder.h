#pragma once
// Fills an error object from a platform error. The platform has no "limited" type: a limited error
// that went to a platform error comes back fatal, so an error object is never sent there and back.
#include <havrel/HavrelApi.h>

class QexError;
class QexIPLMError;

class HAVREL_API QexIPLMErrorBuilder {
public:
    QexIPLMErrorBuilder() = delete;

    // Code and catalog from the message key and catalog; severity from the error type (1 or 2 fatal,
    // 3 warning, else none); the request, diagnostic and advice parameters. Nothing when either
    // pointer is null.
    static void Build(QexError* error, QexIPLMError* target);
};
