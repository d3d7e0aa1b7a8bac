#pragma once
// The shared body of one flat-table column, made once by the registry and unchanged afterwards (the
// registry alone sets the flattened flag while it makes the column).
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexPLMAttrDescInt : public QexUloSharable {
public:
    QexPLMAttrDescInt(const QexUloKeyString& name, AttrTypes type, unsigned char multivalued,
                      unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                      unsigned char usedForConcurrentEngineering);

    const QexUloKeyString _name;
    const AttrTypes _type;
    const unsigned char _multivalued;
    const unsigned char _acceptEmpty;
    unsigned char _flattened;
    const unsigned char _hasDefaultDefault;
    const unsigned char _usedForConcurrentEngineering;
};
