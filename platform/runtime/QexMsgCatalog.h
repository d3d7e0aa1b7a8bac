#pragma once
// Message catalogs: texts named "catalog.key", held in memory, loadable from a file. Parameters
// replace "/P1" to "/P6" in the text. A key given with its catalog's prefix ("Cat.Key" in catalog
// "Cat") names the same text as the bare key ("Key"). Safe from any thread.
#include <qex/QexUnicodeString.h>

class QexMsgCatalog {
public:
    // The text of catalog.key with the parameters put in (parameter i replaces every "/Pi", left to
    // right, inserted texts not rescanned; markers without a parameter stay), or defaultText as given
    // when the text is unknown. At most six parameters are used.
    static QexUnicodeString BuildMessage(const char* catalog, const char* key,
                                         const QexUnicodeString* params = nullptr, int count = 0,
                                         const QexUnicodeString& defaultText = QexUnicodeString());
    static bool HasMessage(const char* catalog, const char* key);

    // Adds or replaces one text.
    static void Add(const char* catalog, const char* key, const QexUnicodeString& text);
    // Loads a catalog file, UTF-8: one "key = text" line per message (key and text trimmed of blanks,
    // the text being everything after the first "="); blank lines and lines starting with "#" are
    // skipped. False when the file cannot be read or a line has no key or no "=" (nothing is loaded
    // then); otherwise every text is added or replaced.
    static bool LoadFile(const char* catalog, const char* path);
};
