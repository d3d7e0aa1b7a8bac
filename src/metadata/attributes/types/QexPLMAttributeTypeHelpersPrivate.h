#pragma once
// Attribute value types, any-value kinds and dictionary primitive types, for the library and its
// close partners.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKind.h>

class HAVREL_API QexPLMAttributeTypeHelpersPrivate {
public:
    QexPLMAttributeTypeHelpersPrivate() = delete;
    // The kind of a type; 11 and a system-log line for a type without one.
    static QexUloKind Convert(AttrTypes type);
    // The kind and element kind of a multi-valued value of the type; both preset to 15; E_NOTIMPL
    // and the log line for a type without them.
    static HRESULT Convert(AttrTypes type, QexUloKind& kind, QexUloKind& elementKind);
    // The type a kind holds; type preset to 20; E_NOTIMPL and the log line for another kind.
    static HRESULT Convert(QexUloKind kind, AttrTypes& type);
    // The type of a dictionary primitive type (HQMDicPRIMITIVEType); 20 and E_FAIL, without log, for
    // another one.
    static HRESULT Convert(int primitiveType, AttrTypes& type);
    // The kind in which the answer parser reads a column of the type; 15 and E_FAIL, without log,
    // for a type without one.
    static HRESULT SpecificConversionForTCLParser(AttrTypes type, QexUloKind& kind);
};
