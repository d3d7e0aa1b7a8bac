#pragma once
// Message catalogs: texts named "catalog.key", held in memory, loadable from a file. Parameters
// replace "/P1" to "/P6" in the text.
#include <qex/QexUnicodeString.h>

class QexMsgCatalog {
public:
    // The text of catalog.key with the parameters put in, or defaultText when unknown.
    static QexUnicodeString BuildMessage(const char* catalog, const char* key, const QexUnicodeString* params = nullptr,
                                         int count = 0, const QexUnicodeString& defaultText = QexUnicodeString());
    static bool HasMessage(const char* catalog, const char* key);

    // Adds or replaces one text.
    static void Add(const char* catalog, const char* key, const QexUnicodeString& text);
    // Loads a catalog file: one "key = text" line per message; blank lines and "#" comments skipped.
    // False when the file cannot be read (nothing is loaded then).
    static bool LoadFile(const char* catalog, const char* path);
};
