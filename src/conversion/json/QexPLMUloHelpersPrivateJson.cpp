// Attribute values of a PLM type as JSON members, through the member reader and writer.
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMJsonAttributeMember.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexUloOrderedOSet.h>

namespace {
constexpr short kDefaultMask = 64;

// The attribute of that name on the type, with one reference, or the code to answer.
HRESULT Lookup(QexPLMType* type, const QexUloKeyString& name, QexPLMAttribute*& attribute) {
    attribute = nullptr;
    // A missing attribute is a failure here even when GetAttribute answers with a success code:
    // the second check turns the null pointer into E_UNEXPECTED. After S_OK the caller therefore
    // has an attribute to use and to release.
    const HRESULT hr = type->GetAttribute(kDefaultMask, name, attribute);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(attribute))
        return E_UNEXPECTED;
    return S_OK;
}
} // namespace

HRESULT QexPLMUloHelpersPrivate::ConvertToJson(QexPLMAttribute* attribute, unsigned int flags,
                                               const QexUloAny& value, QexUloJsonObject& object) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    // The member is stored under the attribute's own id, with the type and shape the attribute
    // declares; Write refuses a value that does not match them.
    return QexPLMJsonAttributeMember::Write(attribute->GetId(), attribute->GetAttributeType(),
                                            attribute->IsMultiValuated() == S_OK ? 1 : 0, flags, value,
                                            object);
}

HRESULT QexPLMUloHelpersPrivate::ConvertToJson(QexPLMType* type, const QexUloKeyString& attrName,
                                               unsigned int flags, const QexUloAny& value,
                                               QexUloJsonObject& object) {
    if (!QEX_CHECK(type))
        return E_INVALIDARG;
    QexPLMAttribute* attribute = nullptr;
    HRESULT hr = Lookup(type, attrName, attribute);
    if (FAILED(hr))
        return hr;
    // The reference from Lookup is released after the conversion, whatever its result. When Lookup
    // itself fails, the return above has nothing to release.
    hr = ConvertToJson(attribute, flags, value, object);
    attribute->Release();
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::ConvertFromJson(QexPLMType* type, const QexUloJsonObject& object,
                                                 QexUloKeyValueBlock& block) {
    if (!QEX_CHECK(type))
        return E_INVALIDARG;
    QexUloOrderedOSet<QexUloKeyString> names;
    object.GetKeys(names);
    // Each key of the object must name an attribute of the type. The first failure ends the walk,
    // and entries already read stay in the block.
    for (const QexUloKeyString& name : names) {
        QexPLMAttribute* attribute = nullptr;
        HRESULT hr = Lookup(type, name, attribute);
        if (FAILED(hr))
            return hr;
        // Read looks for the member under the attribute's id, the name ConvertToJson writes it
        // under, and uses that same name for the block entry.
        hr = QexPLMJsonAttributeMember::Read(attribute->GetId(), attribute->GetAttributeType(),
                                             attribute->IsMultiValuated() == S_OK ? 1 : 0, object, block);
        // Released before the result is tested, so that the early return does not leak the
        // reference.
        attribute->Release();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
