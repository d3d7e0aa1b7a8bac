#pragma once
// Names of the dictionary properties that classify types.
#include <qex/QexUnicodeString.h>

class QexVnuPropertiesKeysPrivate {
public:
    static inline const QexUnicodeString ObjectNature{"ObjectNature"};
    static inline const QexUnicodeString RelationNature{"RelationNature"};
};
