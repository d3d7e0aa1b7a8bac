#pragma once
// How the settings objects read their variables: a switch by its presence alone, a text as given.
#include <qex/QexEnv.h>
#include <qex/QexUnicodeString.h>

namespace HavrelEnvReading {

inline bool Present(const char* name) {
    return QexGetEnv(name) != nullptr;
}

// The variable's text, empty when absent.
inline QexUnicodeString Text(const char* name) {
    const char* value = QexGetEnv(name);
    return QexUnicodeString(value ? value : "");
}

} // namespace HavrelEnvReading
