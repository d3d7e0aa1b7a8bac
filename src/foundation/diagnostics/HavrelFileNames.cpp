#include <havrel/HavrelFileNames.h>

QexUnicodeString HavrelSafeFileNamePart(const QexUnicodeString& name) {
    QexUnicodeString safe = name;
    safe.ReplaceAll("/", "_");
    safe.ReplaceAll("\\", "_");
    // Until none is left: each pass shortens the name.
    while (safe.ReplaceAll("..", "_") > 0) {
    }
    return safe;
}
