// Enumeration values, checked against an attribute's enumeration, and typed empty values of attributes.
#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDUloHelpers.h>
#include <qex/QexOxDevActivation.h>

#include "QexPLMUloHelpers.h"

namespace {

constexpr short kDefaultMask = 64;

// An enumeration attribute, or the code to answer.
HRESULT CheckEnumAttribute(QexPLMAttribute* attribute) {
    // A missing attribute and one of another type both answer E_UNEXPECTED, while a failed type
    // query keeps its own code.
    if (!QEX_CHECK(attribute))
        return E_UNEXPECTED;
    AttrTypes type = AttrTypes_None;
    const HRESULT hr = attribute->GetAttributeType(type);
    if (FAILED(hr))
        return hr;
    if (!QEX_CHECK(type == AttrTypes_Enum))
        return E_UNEXPECTED;
    return S_OK;
}

// The empty enumeration list: its element kind declares enumerations while the developer switch is on.
QexUloAny EmptyEnumList() {
    return QexUloAny::BuildDefaultValue(
        QexUloKind_List,
        QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? QexUloKind_Enum : QexUloKind_Unset, true);
}

// Runs one attribute form on the attribute of that name, released afterwards.
template <class Apply> HRESULT ByName(QexPLMType* type, const QexString& attrName, Apply apply) {
    // These arguments are checked before the lookup, so every form that goes by name gets
    // E_INVALIDARG for a null type or an empty name.
    if (!QEX_CHECK(type && !attrName.IsEmpty()))
        return E_INVALIDARG;
    QexPLMAttribute* attribute = nullptr;
    const HRESULT hr = type->GetAttribute(attrName, kDefaultMask, attribute);
    if (FAILED(hr))
        return hr;
    if (!QEX_CHECK(attribute))
        return E_UNEXPECTED;
    // The result is stored first so that the attribute can be released on success and failure
    // alike. The callback must not keep the pointer.
    const HRESULT result = apply(attribute);
    attribute->Release();
    return result;
}

// Builds the list element by element and stops at the first failure, leaving the elements already
// appended in the target. With indices 1, 2, 99 and 99 rejected, two remain and the failure code
// is returned. An empty source gives an empty enumeration list and S_OK without calling element.
template <class Values, class Element>
HRESULT SetList(const Values& values, QexUloAny& out, Element element) {
    out.Unset();
    out = EmptyEnumList();
    for (const auto& value : values) {
        QexUloAny one;
        HRESULT hr = element(value, one);
        if (SUCCEEDED(hr))
            hr = out.Append(one);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Appends one element built by make to a list, an empty target first made an enumeration list.
template <class Make> HRESULT AppendOne(QexUloAny& list, Make make) {
    int size = 0;
    HRESULT hr = QexIVDUloHelpers::GetSize(list, size);
    if (FAILED(hr))
        return hr;
    // This happens before the element is built, so a failing make still leaves a formerly empty
    // target as an empty enumeration list. A target that has elements is unchanged in that case.
    if (size == 0)
        list = EmptyEnumList();
    QexUloAny one;
    hr = make(one);
    if (FAILED(hr))
        return hr;
    return list.Append(one);
}

} // namespace

// The attribute translates the key into its index, and both are stored together. If the key is
// refused, the target stays Unset.
HRESULT QexPLMUloHelpers::SetEnum(QexPLMAttribute* attribute, const QexUloKeyString& key, QexUloAny& out) {
    out.Unset();
    HRESULT hr = CheckEnumAttribute(attribute);
    if (FAILED(hr))
        return hr;
    int index = 0;
    hr = attribute->GetEnumIndexFromValue(key, index);
    if (FAILED(hr))
        return hr;
    out.SetEnum(key, index);
    return S_OK;
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMAttribute* attribute, int index, QexUloAny& out) {
    out.Unset();
    HRESULT hr = CheckEnumAttribute(attribute);
    if (FAILED(hr))
        return hr;
    if (index < 0)
        return E_UNEXPECTED;
    const HavrelToolboxEnvPrivate& settings = HavrelToolboxEnvPrivate::s();
    const bool bothChecks =
        settings.NOPLM_ENUM_VAL_CHECKED_AT_CREATE && settings.NOPLM_ENUM_VAL_CHECKED_AT_UPDATE;
    // Index 0 skips the lookup and is stored with an empty key unless both settings are on. With
    // both on, 0 must be found in the enumeration like any other index; indices above 0 are looked
    // up in either case.
    if (index == 0 && !bothChecks) {
        out.SetEnum(QexUloKeyString(), 0);
        return S_OK;
    }
    QexUloKeyString key;
    hr = attribute->GetEnumerationFromIndex(index, key);
    if (FAILED(hr))
        return hr;
    out.SetEnum(key, index);
    return S_OK;
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMType* type, const QexString& attrName, const QexUloKeyString& key,
                                  QexUloAny& out) {
    // Cleared here as well, because ByName can fail before the attribute form gets to clear the
    // target.
    out.Unset();
    return ByName(type, attrName, [&](QexPLMAttribute* a) { return SetEnum(a, key, out); });
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMType* type, const QexString& attrName, int index, QexUloAny& out) {
    out.Unset();
    return ByName(type, attrName, [&](QexPLMAttribute* a) { return SetEnum(a, index, out); });
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMType* type, const QexString& attrName,
                                  const QexUloArray<int>& indices, QexUloAny& out) {
    // Each index goes through the lookup by name again. With no indices, neither the type nor the
    // name is checked.
    return SetList(indices, out, [&](int i, QexUloAny& one) { return SetEnum(type, attrName, i, one); });
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMType* type, const QexString& attrName, const QexRawCollint& indices,
                                  QexUloAny& out) {
    return SetList(indices, out, [&](int i, QexUloAny& one) { return SetEnum(type, attrName, i, one); });
}

HRESULT QexPLMUloHelpers::SetEnum(QexPLMType* type, const QexString& attrName,
                                  const QexUloArray<QexUloKeyString>& keys, QexUloAny& out) {
    // Checked up front, so a null type or an empty name fails even with no keys, and the target is
    // left Unset instead of becoming an empty list.
    if (!QEX_CHECK(type && !attrName.IsEmpty())) {
        out.Unset();
        return E_INVALIDARG;
    }
    return SetList(keys, out,
                   [&](const QexUloKeyString& k, QexUloAny& one) { return SetEnum(type, attrName, k, one); });
}

HRESULT QexPLMUloHelpers::AppendEnum(QexPLMAttribute* attribute, const QexUnicodeString& key,
                                     QexUloAny& list) {
    // Tested before AppendOne, so a null attribute leaves the list exactly as it was.
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    return AppendOne(list, [&](QexUloAny& one) { return SetEnum(attribute, QexUloKeyString(key), one); });
}

HRESULT QexPLMUloHelpers::AppendEnum(QexPLMAttribute* attribute, int index, QexUloAny& list) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    // The key form leaves this check to SetEnum. Doing it here keeps an empty list from being
    // replaced when the attribute is not an enumeration.
    const HRESULT hr = CheckEnumAttribute(attribute);
    if (FAILED(hr))
        return hr;
    return AppendOne(list, [&](QexUloAny& one) { return SetEnum(attribute, index, one); });
}

HRESULT QexPLMUloHelpers::AppendEnum(QexPLMType* type, const QexString& attrName, const QexUnicodeString& key,
                                     QexUloAny& list) {
    // A null type or an empty name is noticed only inside ByName, after an empty list has already
    // been prepared.
    return AppendOne(list,
                     [&](QexUloAny& one) { return SetEnum(type, attrName, QexUloKeyString(key), one); });
}

HRESULT QexPLMUloHelpers::AppendEnum(QexPLMType* type, const QexString& attrName, int index,
                                     QexUloAny& list) {
    return AppendOne(list, [&](QexUloAny& one) { return SetEnum(type, attrName, index, one); });
}

HRESULT QexPLMUloHelpers::SpecifyEmptyType(QexPLMAttribute* attribute, QexUloAny& out) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    // Only S_OK counts as multi-valued; S_FALSE or a failure code gives a single-valued empty
    // target.
    SpecifyEmptyType(attribute->GetAttributeType(), attribute->IsMultiValuated() == S_OK ? 1 : 0, out);
    return S_OK;
}

QexUloAny QexPLMUloHelpers::SpecifyEmptyValue(QexPLMAttribute* attribute) {
    QexUloAny out;
    // Without an attribute the caller gets a default-constructed value. That is also the only
    // failure SpecifyEmptyType reports, so its result needs no test below.
    if (!QEX_CHECK(attribute))
        return out;
    SpecifyEmptyType(attribute, out);
    return out;
}
