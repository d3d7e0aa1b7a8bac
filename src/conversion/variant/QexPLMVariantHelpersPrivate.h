#pragma once
// One attribute value between a VARIANT and an any-value, and a plain array of VARIANTs into one list.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexVariant.h>

class QexPLMType;
class QexString;

class HAVREL_API QexPLMVariantHelpersPrivate {
public:
    QexPLMVariantHelpersPrivate() = delete;

    // By the VARIANT's own type; no value leaves out unset (S_OK).
    static HRESULT Convert(const tagVARIANT& in, QexUloAny& out);
    // By the type of the attribute attrName of type: integers fill integer attributes, and enumeration
    // attributes by index; other VARIANTs need an attribute of their own type.
    static HRESULT Convert(const tagVARIANT& in, QexPLMType* type, const QexString& attrName, QexUloAny& out);
    // Enumeration values as their index. The target must hold no value.
    static HRESULT Convert(const QexUloAny& in, tagVARIANT& out);
    // Enumeration values as their key text.
    static HRESULT Convert2(const QexUloAny& in, tagVARIANT& out);
    // count VARIANTs, all of the first one's code, into one list; out must be unset and empty. A null
    // array, or a count of 0 or less, gives S_OK with out unchanged; mixed codes and user-defined
    // values are refused (E_UNEXPECTED, out unset).
    static HRESULT Convert(tagVARIANT* values, int count, QexUloAny& out);
};
