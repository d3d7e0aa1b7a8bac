// Attribute values and key-value blocks typed by the attributes of a PLM type.
#include <string>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMAttributeValueHelpers.h>
#include <qex/QexPLMAttributeValues.h>
#include <qex/QexPLMTypeH.h>

namespace {

using UH = QexPLMUloHelpers;
using P = QexPLMUloHelpersPrivate;
constexpr short kDefaultMask = 64;

// Reports a failure through the check and hands the same code back, so a caller can report and
// return in one expression. Success codes such as S_FALSE pass without a report.
HRESULT Checked(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Identifier names carried as one text, without the dictionary.
bool IsIdentifierName(const QexUloKeyString& name) {
    // ConvertAnyToPLMAttributeValue by name and ConvertPLMAttributeValuesToKvb both ask this
    // before they look at the type, so for these names GetAttribute is not called there.
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    return name == cst.kstype || name == cst.ksphysicalid || name == cst.kslogicalid || name == cst.ksmajorid;
}

// Ownership and signature names carried as lists of strings, without the dictionary.
bool IsOwnershipName(const QexUloKeyString& name) {
    // Built once, on the first call, and then shared by later calls.
    static const QexUloKeyString names[] = {
        QexUloKeyString("ownership:organization"), QexUloKeyString("ownership:project"),
        QexUloKeyString("ownership:comment"), QexUloKeyString("ownership:access"),
        QexUloKeyString("current:signature")};
    for (const QexUloKeyString& n : names)
        if (n == name)
            return true;
    return false;
}

// The attribute of that name on the type, with one reference; S_FALSE and null when the type has none.
HRESULT Lookup(QexPLMType* type, const QexString& name, QexPLMAttribute*& attribute) {
    // Cleared first, so that a caller can test the pointer whatever code comes back; the by-name
    // ConvertPLMAttributeValueToAny relies on this when it releases at its end.
    attribute = nullptr;
    return type->GetAttribute(name, kDefaultMask, attribute);
}

// Picks the doubles that RichRoad converts. A double with neither a kept format nor a magnitude
// takes the general conversion like the other types.
bool IsRichDoubleAttribute(QexPLMAttribute* attribute) {
    return attribute->GetAttributeType() == AttrTypes_Double &&
           (attribute->IsKeepFormat() || attribute->HasMagnitude());
}

// The double of a plain or rich double value at a position; success codes other than S_OK mean none.
HRESULT DoubleAt(const QexUloAny& any, int i, double& d) {
    // Reduces the value to one element before reading it. A list gives its element at the 1-based
    // position; a single value is taken whole, whatever the position. That is why GetDouble below
    // reads position 1 and not i.
    QexUloAny element;
    const HRESULT hr = any.IsList() ? any.GetElement(i, element) : (element = any, S_OK);
    if (FAILED(hr))
        return hr;
    if (P::IsPureSingleRichDoubleFormat(element))
        return P::GetDoubleUsingKeepFormat(element, d);
    return UH::GetDouble(element, d, 1);
}

// Fills the value of a rich double attribute. With keepRich each element is taken over through
// FromAny; without it only the number is read by DoubleAt and wrapped again, so the value holds
// rich doubles in both cases. The attribute's multi flag, not the shape of the any, chooses
// between one and a list.
HRESULT RichRoad(QexPLMAttributeValue& out, bool multi, const QexUloAny& any, bool keepRich) {
    if (keepRich && !multi) {
        // Answered before FromAny, whose refusal would turn a missing value into E_FAIL. The
        // result is unset but still typed as a double.
        if (any.IsUnset()) {
            out = QexPLMAttributeValueHelpers::CreateUnset(AttrTypes_Double);
            return S_OK;
        }
        QexPLMAttributeRichDouble rich;
        if (!QexPLMAttributeRichDouble::FromAny(any, rich))
            return E_FAIL;
        out.SetRichDouble(rich);
        return S_OK;
    }
    // Positions run from 1 to n. With n at 0 neither loop below runs and a multi-valued result is
    // an empty list.
    int n = 0;
    UH::GetSize(any, n);
    if (keepRich) {
        QexUloArray<QexPLMAttributeRichDouble> list;
        for (int i = 1; i <= n; ++i) {
            QexUloAny element;
            QexPLMAttributeRichDouble rich;
            // One element that cannot be read refuses the whole list; the output is set only after
            // the loop, so it is untouched then.
            if (FAILED(any.GetElement(i, element)) || !QexPLMAttributeRichDouble::FromAny(element, rich))
                return E_FAIL;
            list.Append(rich);
        }
        out.SetRichDoubles(list);
        return S_OK;
    }
    if (!multi) {
        double d = 0.0;
        const HRESULT hr = DoubleAt(any, 1, d);
        // An empty value is no error: the output stays as the caller passed it. Any other code
        // than S_OK, success codes included, goes back to the caller.
        if (hr == S_QEX_EMPTY_VALUE)
            return S_OK;
        if (hr != S_OK)
            return hr;
        out.SetRichDouble(QexPLMAttributeRichDouble(d));
        return S_OK;
    }
    QexUloArray<QexPLMAttributeRichDouble> list;
    for (int i = 1; i <= n; ++i) {
        double d = 0.0;
        const HRESULT hr = DoubleAt(any, i, d);
        if (FAILED(hr))
            return hr;
        // Positions without a double are dropped, not filled in, so the list can be shorter than
        // n: three positions with the second one empty give two entries.
        if (hr == S_OK)
            list.Append(QexPLMAttributeRichDouble(d));
    }
    out.SetRichDoubles(list);
    return S_OK;
}

} // namespace

HRESULT QexPLMUloHelpersPrivate::ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out,
                                                               QexPLMAttribute* attribute,
                                                               const QexUloAny& any, bool keepRich) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    // Compared with S_OK itself, because SUCCEEDED would also accept S_FALSE and take a
    // single-valued attribute for a multi-valued one.
    const unsigned char multi = attribute->IsMultiValuated() == S_OK ? 1 : 0;
    if (IsRichDoubleAttribute(attribute))
        return RichRoad(out, multi, any, keepRich);
    return _ConvertAnyToPLMAttributeValue(out, attribute->GetAttributeType(), multi,
                                          attribute->IsKeepFormat(), attribute->HasMagnitude(), any,
                                          keepRich);
}

// Finds out how to read the any from the name, in a fixed order: identifier names as one text,
// ownership names as a list of strings, then the type's attribute, and last the any's own type.
// The first two return before the type is searched, so keepRich has no effect on them.
HRESULT QexPLMUloHelpersPrivate::ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, QexPLMType* type,
                                                               const QexString& attrName,
                                                               const QexUloAny& any, bool keepRich) {
    if (!QEX_CHECK(type))
        return E_UNEXPECTED;
    const QexUloKeyString name(attrName);
    if (IsIdentifierName(name)) {
        QexUnicodeString text;
        any.GetText(text);
        out.SetString(text);
        return S_OK;
    }
    if (IsOwnershipName(name)) {
        QexListValQexUnicodeString strings;
        const HRESULT hr = UH::GetString(any, strings);
        if (FAILED(hr))
            return Checked(hr);
        out.SetStrings(strings);
        return S_OK;
    }
    QexPLMAttribute* attribute = nullptr;
    HRESULT hr = Lookup(type, attrName, attribute);
    if (FAILED(hr))
        return Checked(hr);
    // A null attribute after a success code is not a failure here; it leads to the fallback below.
    // The reference taken by Lookup is released whether or not the conversion worked.
    if (attribute) {
        hr = ConvertAnyToPLMAttributeValue(out, attribute, any, keepRich);
        attribute->Release();
        return hr;
    }
    // An attribute the type does not know: the any-value's own type decides.
    AttrTypes anyType = AttrTypes_None;
    unsigned char anyMulti = 0;
    hr = UH::GetType(any, anyType, anyMulti);
    if (FAILED(hr))
        return Checked(hr);
    // Without an attribute there is nothing to ask for a kept format or a magnitude, so both are
    // passed as false.
    return _ConvertAnyToPLMAttributeValue(out, anyType, anyMulti, false, false, any, keepRich);
}

// Resolves the handle and leaves the rest to the overload on the type. The reference from
// GivePLMType is held during that call and released before the result is returned.
HRESULT QexPLMUloHelpersPrivate::ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out,
                                                               const QexPLMTypeH& typeH,
                                                               const QexString& attrName,
                                                               const QexUloAny& any, bool keepRich) {
    if (!QEX_CHECK(!typeH.IsNull()))
        return E_UNEXPECTED;
    QexPLMType* type = typeH.GivePLMType();
    if (!QEX_CHECK(type))
        return E_UNEXPECTED;
    const HRESULT hr = ConvertAnyToPLMAttributeValue(out, type, attrName, any, keepRich);
    type->Release();
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::ConvertPLMAttributeValueToAny(QexUloAny& out, QexPLMAttribute* attribute,
                                                               const QexPLMAttributeValue& value,
                                                               bool keepRich) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    // Type, shape, kept format and magnitude come from the attribute and not from the value, so
    // the caller must pass a value that fits it. ConvertPLMAttributeValuesToKvb checks the shape
    // before it calls this.
    return _ConvertPLMAttributeValueToAny(
        out, attribute->GetAttributeType(), attribute->IsMultiValuated() == S_OK ? 1 : 0,
        attribute->IsKeepFormat(), attribute->HasMagnitude(), value, keepRich);
}

// Stricter than the opposite direction: a name the type does not have is an error here, with no
// fallback on the value's own type, and the identifier and ownership names get no special
// treatment.
HRESULT QexPLMUloHelpersPrivate::ConvertPLMAttributeValueToAny(QexUloAny& out, const QexPLMTypeH& typeH,
                                                               const QexString& attrName,
                                                               const QexPLMAttributeValue& value,
                                                               bool keepRich) {
    if (!QEX_CHECK(!typeH.IsNull()))
        return E_UNEXPECTED;
    QexPLMType* type = nullptr;
    HRESULT hr = typeH.GetPLMType(&type);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(type))
        return E_UNEXPECTED;
    QexPLMAttribute* attribute = nullptr;
    hr = Lookup(type, attrName, attribute);
    if (FAILED(hr)) {
        // The assertion names the type and the attribute, since the code alone would not tell
        // which lookup failed. That code is still what the caller gets.
        QexPLMTypeId id;
        typeH.GetPLMTypeId(id);
        const std::string message =
            "type: " + std::string(id.GetName()) + " attribute name: " + attrName.str();
        QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
    } else if (!QEX_CHECK(attribute)) {
        // Lookup has succeeded without an attribute, so hr holds a success code; left as it is,
        // the caller would take an output that was never written for a result.
        hr = E_UNEXPECTED;
    } else {
        hr = ConvertPLMAttributeValueToAny(out, attribute, value, keepRich);
    }
    // The branches above meet here instead of returning, so that both references are released on
    // each of them.
    if (attribute)
        attribute->Release();
    type->Release();
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::ConvertKvbToPLMAttributeValues(QexPLMType* type,
                                                                const QexUloKeyValueBlock& block,
                                                                QexPLMAttributeValues& values,
                                                                bool keepRich) {
    if (!QEX_CHECK(type))
        return E_UNEXPECTED;
    // Entries are numbered from 1. The first failure ends the walk, and the values set before it
    // stay in the target. GetEntry gives the flags as well, but the conversion goes by the any
    // alone.
    for (int i = 1; i <= block.GetCount(); ++i) {
        QexUloKeyString name;
        QexUloAny any;
        unsigned int flags = 0;
        HRESULT hr = block.GetEntry(i, name, any, flags);
        // Declared inside the loop on purpose: a conversion may succeed without writing its
        // output, as RichRoad does for an empty single double, and a shared variable would then
        // store the previous entry's value under this name.
        QexPLMAttributeValue value;
        if (SUCCEEDED(hr))
            hr = ConvertAnyToPLMAttributeValue(value, type, name.GetText().ToQexString(), any, keepRich);
        if (SUCCEEDED(hr))
            hr = values.SetValue(name, value);
        if (FAILED(hr))
            return Checked(hr);
    }
    return S_OK;
}

HRESULT QexPLMUloHelpersPrivate::ConvertPLMAttributeValuesToKvb(QexPLMType* type,
                                                                const QexPLMAttributeValues& values,
                                                                QexUloKeyValueBlock& block, bool keepRich) {
    if (!QEX_CHECK(type))
        return E_INVALIDARG;
    // Sorts the names in the same order as the conversion from the any, so that a block written
    // here is read back by the same rules. A failure ends the walk and leaves the earlier entries
    // in the block.
    for (const auto& [name, value] : values) {
        QexUloAny any;
        bool multi = false;
        HRESULT hr = S_OK;
        if (IsIdentifierName(name)) {
            any = value.GetAny();
        } else if (IsOwnershipName(name)) {
            QexListValQexUnicodeString strings;
            hr = value.GetStringValues(strings);
            if (SUCCEEDED(hr))
                hr = UH::SetString(any, strings);
            // These names count as multi-valued even when the list is empty.
            multi = true;
        } else {
            QexPLMAttribute* attribute = nullptr;
            hr = Lookup(type, name.GetText().ToQexString(), attribute);
            if (SUCCEEDED(hr) && attribute) {
                multi = attribute->IsMultiValuated() == S_OK;
                // A set value must have the attribute's shape; an unset one has no shape to
                // compare and passes. The mismatch is kept in hr instead of being returned,
                // because the attribute still has to be released.
                if (!QEX_CHECK(!value.IsSet() || value.IsList() == multi))
                    hr = E_UNEXPECTED;
                else
                    hr = ConvertPLMAttributeValueToAny(any, attribute, value, keepRich);
                attribute->Release();
            } else if (SUCCEEDED(hr)) {
                // The type does not know the name, so the value describes itself, as the any does
                // in the other direction.
                multi = value.IsList();
                hr = _ConvertPLMAttributeValueToAny(any, static_cast<AttrTypes>(value.GetType()),
                                                    multi ? 1 : 0, false, false, value, keepRich);
            }
        }
        // Bit 0 says that there is a value, bit 1 that the entry is multi-valued. A set single
        // value gives 1, an unset one 0, a filled list 3 and an empty list of a multi-valued
        // attribute 2. The mask 3 in the call below covers just these two bits.
        const unsigned int flags = (value.IsUnsetOrEmptyList() ? 0u : 1u) | (multi ? 2u : 0u);
        if (SUCCEEDED(hr))
            hr = block.SetValueAndMask(name, any, flags, 3);
        if (FAILED(hr))
            return Checked(hr);
    }
    return S_OK;
}

// Reads type and shape from the any and from the attribute, and leaves the comparison to the
// overload that takes the two pairs.
HRESULT QexPLMUloHelpersPrivate::_CheckIntegrity(QexPLMAttribute* attribute, const QexUloAny& any) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    const HRESULT hr = UH::GetType(any, type, multi);
    if (FAILED(hr))
        return Checked(hr);
    return _CheckIntegrity(attribute->GetAttributeType(), attribute->IsMultiValuated() == S_OK ? 1 : 0, type,
                           multi);
}
