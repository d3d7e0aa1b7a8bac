#pragma once
// VARIANTs classified by their own type code, and that classification to and from attribute types
// and attribute kinds.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMUloAttr.h>
#include <qex/QexHResult.h>
#include <qex/QexVariant.h>

class HAVREL_API QexPLMVariantTypeHelpers {
public:
    QexPLMVariantTypeHelpers() = delete;

    enum VariantType {
        String = 0,
        Int = 1,
        Double = 2,
        Time = 3,
        Boolean = 4,
        Binary = 5,
        ArrayOfString = 6,
        ArrayOfInt = 7,
        ArrayOfDouble = 8,
        ArrayOfTime = 9,
        ArrayOfBoolean = 10,
        ArrayOfBinary = 11,
        ArrayOfOther = 12, // an array without element
        NotRecognised = 13,
    };

    static HRESULT GetVariantType(const tagVARIANT& v, VariantType& type);
    static HRESULT GetVariantType(const tagVARIANT& v, AttrTypes& type, unsigned char& multi);
    // Another type writes nothing and answers S_OK.
    static HRESULT Convert(AttrTypes& type, unsigned char multi, VariantType& out);
    // Kinds 6 to 10 have no VARIANT type: a failed check and E_FAIL, nothing written.
    static HRESULT Convert(QexPLMUloAttr& kind, unsigned char multi, VariantType& out);
    static HRESULT Convert(VariantType type, QexPLMUloAttr& kind, unsigned char& multi);

    static HRESULT _GetTypeOfArray(const tagVARIANT& v, VariantType& type);
    static HRESULT _ArrayConvert(unsigned short elementCode, VariantType& type);
};
