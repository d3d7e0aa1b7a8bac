// A VARIANT into an any-value by the type of a named attribute.
#include <havrel/QexPLMPrivateTypeServices.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>
#include <havrel/QexPLMVariantTypeHelpers.h>
#include <qex/QexCheck.h>

// The attribute's type decides what is allowed, and the VARIANT's own shape decides how it is
// read.
HRESULT QexPLMVariantHelpersPrivate::Convert(const tagVARIANT& in, QexPLMType* type,
                                             const QexString& attrName, QexUloAny& out) {
    if (!QEX_CHECK(type && !attrName.IsEmpty()))
        return E_INVALIDARG;
    out.Unset();
    AttrTypes attrType = AttrTypes_None, variantType = AttrTypes_None;
    unsigned char attrMulti = 0, variantMulti = 0;
    HRESULT hr = QexPLMPrivateTypeServices::GetAttributeType(type, attrName, attrType, attrMulti);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    hr = QexPLMVariantTypeHelpers::GetVariantType(in, variantType, variantMulti);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Without a value type there is nothing to convert: a multi-valued attribute accepts that and
    // out stays unset, while a single-valued one fails.
    if (variantType == AttrTypes_None)
        return attrMulti ? S_OK : E_FAIL;
    if (variantType == AttrTypes_Integer) {
        if (attrType == AttrTypes_Integer)
            return Convert(in, out);
        // Integer is the one VARIANT type that may differ from the attribute's, because
        // enumeration values are passed as their indices.
        if (attrType != AttrTypes_Enum) {
            QexAssertionFailed("***ERROR*** Variant badly filled", __FILE__, __LINE__);
            return E_FAIL;
        }
        // The choice follows the VARIANT and not attrMulti, so an array goes to the list form of
        // SetEnum whatever the attribute's flag says.
        if (!variantMulti) {
            int index = 0;
            // Positions count from 1, and a scalar integer has no other.
            hr = QexPLMVariantHelpers::GetIntValue(in, index, 1);
            if (SUCCEEDED(hr))
                hr = QexPLMUloHelpers::SetEnum(type, attrName, index, out);
        } else {
            QexRawCollint indices;
            hr = QexPLMVariantHelpers::GetIntValue(in, indices);
            if (SUCCEEDED(hr))
                hr = QexPLMUloHelpers::SetEnum(type, attrName, indices, out);
        }
        QEX_CHECK(SUCCEEDED(hr));
        return hr;
    }
    // A string VARIANT never fills an enumeration attribute.
    if (!QEX_CHECK(variantType == attrType))
        return E_UNEXPECTED;
    return Convert(in, out);
}
