#pragma once
// The collections library's environment: the resource search path, a list of directories separated by
// ":" read once from the variable QEX_RESOURCE_PATH. The first directory is the resource root.
#include <qex/QexUnicodeString.h>

class QexUloEnv {
public:
    static QexUloEnv& env();

    // The list as UTF-8 text (empty when none is set).
    QexUnicodeString GetResourcePath() const;
    // The first directory of the list (empty when none is set).
    QexUnicodeString GetResourceRoot() const;

private:
    QexUloEnv();
    friend struct QexUloEnvTesting;
};
