#pragma once
#include <qex/QexUnicodeString.h>

// Replaces the resource search path for the rest of the process.
struct QexUloEnvTesting {
    static void SetResourcePath(const QexUnicodeString& list);
};
