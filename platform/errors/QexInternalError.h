#pragma once
// The platform error raised by code of the client itself (as opposed to errors of the system).
#include <qex/QexError.h>

class QexInternalError : public QexError {
public:
    // The message key and its catalog; either may be null.
    QexInternalError(const char* msgId, const char* msgCatalog) : QexError(msgId, msgCatalog) {}

protected:
    ~QexInternalError() override = default;
};
