#pragma once
// Attribute value types to the any-value kinds that hold them.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKind.h>

class HAVREL_API QexPLMAttributeTypeHelpers {
public:
    QexPLMAttributeTypeHelpers() = delete;
    // The kind of a type; 15 and a system-log line for a type without one.
    static QexUloKind Convert(AttrTypes type);
    // kind preset to 15; E_FAIL and the same log line for a type without one.
    static HRESULT Convert(AttrTypes type, QexUloKind& kind);
};
