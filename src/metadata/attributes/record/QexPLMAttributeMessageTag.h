#pragma once
// The message of a national-language tag of the dictionary ("catalog.key"): the catalog is the text
// before the first point, the key the whole tag. Tags are outside input and catalog names may reach
// files, so a catalog name other than letters, digits and "_" counts as no catalog.
#include <qex/QexUnicodeString.h>

class QexPLMAttributeMessageTag {
public:
    QexPLMAttributeMessageTag() = delete;

    // The catalog's message, or the empty text (no point, no usable catalog, no message).
    static QexUnicodeString BuildMessage(const QexUnicodeString& iTag);
};
