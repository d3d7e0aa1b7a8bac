#pragma once
// The collections library's environment: the resource search path, a list of directories separated by
// ":" read once from the variable QEX_RESOURCE_PATH, or given by the path source the process set. The
// first directory is the resource root. Safe from any thread.
#include <string>

#include <qex/QexUnicodeString.h>

class QexUloEnv {
public:
    static QexUloEnv& env();

    // The list as UTF-8 text (empty when none is set).
    QexUnicodeString GetResourcePath() const;
    // The first directory of the list (empty when none is set).
    QexUnicodeString GetResourceRoot() const;

    // Where the list is read instead of the variable while it answers true; null: none.
    using PathSource = bool (*)(std::string& oList);
    static void SetPathSource(PathSource iSource);

private:
    QexUloEnv();
};
