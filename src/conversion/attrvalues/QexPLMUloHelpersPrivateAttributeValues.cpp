// Any-values to and from the identification library's typed attribute values, by explicit facts.
#include <string>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexPLMAttributeValueHelpers.h>

namespace {

using UH = QexPLMUloHelpers;

// Passes the code through unchanged and raises a failed check on the way when it is an error, so a
// failing conversion is reported as well as returned.
HRESULT Checked(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// A type the conversions do not carry is left as it is; say so in the traces.
HRESULT Untouched(AttrTypes type) {
    // The answer is S_OK, so a caller cannot tell from the code that its output was not written;
    // the trace, when active, is the only sign.
    if (QexEktXmlTraces::IsActive()) {
        const std::string text = "attribute value of type " + std::to_string(type) + " left unchanged";
        QexEktXmlTraces::Write("ADP", "Warning", "ADP", text.c_str());
    }
    return S_OK;
}

} // namespace

// The any-value's own type and shape are compared with the ones asked for before anything is read.
// A single value is left to the attribute value helpers. A list is read whole into a typed
// collection and set in one step, so a failed read leaves the output as it was.
HRESULT QexPLMUloHelpersPrivate::_ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, AttrTypes type,
                                                                unsigned char multi, bool, bool,
                                                                const QexUloAny& any, bool) {
    AttrTypes anyType = AttrTypes_None;
    unsigned char anyMulti = 0;
    HRESULT hr = UH::GetType(any, anyType, anyMulti);
    if (FAILED(hr))
        return Checked(hr);
    if (!QEX_CHECK(anyType == type && (anyMulti != 0) == (multi != 0)))
        return E_UNEXPECTED;
    if (!multi) {
        // Position 0 stands for an unset any-value and 1 for the single value. After an unset one
        // the output is replaced by an unset value that still carries the attribute's type.
        hr = QexPLMAttributeValueHelpers::FromAny(any, any.IsUnset() ? 0 : 1, out);
        if (SUCCEEDED(hr) && any.IsUnset())
            out = QexPLMAttributeValue::Unset(type, false);
        return Checked(hr);
    }
    switch (type) {
    case AttrTypes_String: {
        QexListValQexUnicodeString l;
        hr = UH::GetString(any, l);
        if (SUCCEEDED(hr))
            out.SetStrings(l);
        break;
    }
    case AttrTypes_Integer: {
        QexRawCollint l;
        hr = UH::GetInteger(any, l);
        if (SUCCEEDED(hr))
            out.SetIntegers(l);
        break;
    }
    case AttrTypes_Double: {
        // A list of rich doubles keeps its maps as rich values; any other list of doubles is read
        // as plain numbers.
        if (IsPureListRichDoubleFormat(any)) {
            QexUloArray<QexPLMAttributeRichDouble> l;
            QexUloAny element;
            // The loop ends at the first element that cannot be read. The blank entry appended in
            // that round does no harm, as the list is handed over only on success.
            for (int i = 1; SUCCEEDED(hr) && i <= any.GetSize(); ++i) {
                QexPLMAttributeRichDouble r;
                hr = any.GetElement(i, element);
                if (SUCCEEDED(hr) && !QexPLMAttributeRichDouble::FromAny(element, r))
                    hr = E_FAIL;
                l.Append(r);
            }
            if (SUCCEEDED(hr))
                out.SetRichDoubles(l);
            break;
        }
        QexRawColldouble l;
        hr = UH::GetDouble(any, l);
        if (SUCCEEDED(hr))
            out.SetDoubles(l);
        break;
    }
    case AttrTypes_Binary: {
        QexListValQexBinary l;
        hr = UH::GetBinary(any, l);
        if (SUCCEEDED(hr))
            out.SetBinaries(l);
        break;
    }
    case AttrTypes_Boolean: {
        QexListValQexBoolean l;
        hr = UH::GetBoolean(any, l);
        if (SUCCEEDED(hr))
            out.SetBooleans(l);
        break;
    }
    case AttrTypes_Date: {
        QexListValQexTime l;
        hr = UH::GetTime(any, l);
        if (SUCCEEDED(hr))
            out.SetTimes(l);
        break;
    }
    case AttrTypes_Enum: {
        // The numbers and the keys come from two separate reads and are paired by position:
        // numbers 2, 5 with keys A, B give (2, A) and (5, B). Lists of different length cannot be
        // paired and give E_FAIL.
        QexRawCollint indices;
        QexUloArray<QexUloKeyString> keys;
        hr = UH::GetEnum(any, indices);
        if (SUCCEEDED(hr))
            hr = UH::GetEnum(any, keys);
        if (SUCCEEDED(hr) && indices.Size() != keys.Size())
            hr = E_FAIL;
        QexUloArray<QexPLMAttributeEnumValue> l;
        for (int i = 1; SUCCEEDED(hr) && i <= indices.Size(); ++i)
            l.Append(QexPLMAttributeEnumValue{indices[i], keys[i]});
        if (SUCCEEDED(hr))
            out.SetEnums(l);
        break;
    }
    default:
        return Untouched(type);
    }
    return FAILED(hr) ? Checked(hr) : S_OK;
}

// Single and multi-valued attributes take separate branches with the same steps: check the shape,
// answer an unset value with a typed empty one, then get by type and set the any-value. A getter's
// failure skips the setter, so the output is not touched.
HRESULT QexPLMUloHelpersPrivate::_ConvertPLMAttributeValueToAny(QexUloAny& out, AttrTypes type,
                                                                unsigned char multi, bool keepFormat,
                                                                bool magnitude,
                                                                const QexPLMAttributeValue& value,
                                                                bool keepRich) {
    // Whether doubles are rich follows from the attribute's facts, not from what the value holds.
    const bool rich = keepFormat || magnitude;
    HRESULT hr = S_OK;
    if (!multi) {
        // Only a set value can have the wrong shape; an unset one passes here and becomes a typed
        // empty value.
        if (!QEX_CHECK(!(value.IsSet() && value.IsList())))
            return E_INVALIDARG;
        if (!value.IsSet()) {
            out = UH::SpecifyEmptyValue(type, 0);
            return S_OK;
        }
        switch (type) {
        case AttrTypes_String: {
            QexUnicodeString s;
            hr = value.GetString(s);
            if (SUCCEEDED(hr))
                hr = UH::SetString(out, s);
            break;
        }
        case AttrTypes_Integer: {
            int x = 0;
            hr = value.GetInteger(x);
            if (SUCCEEDED(hr))
                hr = UH::SetInteger(out, x);
            break;
        }
        case AttrTypes_Boolean: {
            bool b = false;
            hr = value.GetBoolean(b);
            if (SUCCEEDED(hr))
                hr = UH::SetBoolean(out, b);
            break;
        }
        case AttrTypes_Date: {
            QexTime t;
            hr = value.GetTime(t);
            if (SUCCEEDED(hr))
                hr = UH::SetTime(out, t);
            break;
        }
        case AttrTypes_Binary: {
            QexBinary b;
            hr = value.GetBinary(b);
            if (SUCCEEDED(hr))
                hr = UH::SetBinary(out, b);
            break;
        }
        case AttrTypes_Enum: {
            QexPLMAttributeEnumValue e;
            hr = value.GetEnum(e);
            // SetEnum takes the key first and the number second, the reverse of the order in which
            // the enum value structure is filled when reading. It returns no code here, so only
            // the getter can fail.
            if (SUCCEEDED(hr))
                out.SetEnum(e.key, e.value);
            break;
        }
        case AttrTypes_Double: {
            if (!rich) {
                double d = 0.0;
                hr = value.GetDouble(d);
                if (SUCCEEDED(hr))
                    hr = UH::SetDouble(out, d);
                break;
            }
            // The whole rich value is fetched even when keepRich is off; the flag is passed on and
            // SetAnyUsingRichDouble decides the form.
            QexPLMAttributeRichDouble r;
            hr = value.GetRichDouble(r);
            if (SUCCEEDED(hr))
                hr = SetAnyUsingRichDouble(r, keepRich ? 1 : 0, out);
            break;
        }
        default:
            return Untouched(type);
        }
        return FAILED(hr) ? Checked(hr) : S_OK;
    }
    if (!QEX_CHECK(!(value.IsSet() && !value.IsList())))
        return E_INVALIDARG;
    // Unset and empty list give the same result, a typed empty multi-valued any-value, so the
    // difference between them is not carried over.
    if (value.IsUnsetOrEmptyList()) {
        out = UH::SpecifyEmptyValue(type, 1);
        return S_OK;
    }
    switch (type) {
    case AttrTypes_String: {
        QexListValQexUnicodeString l;
        hr = value.GetStringValues(l);
        if (SUCCEEDED(hr))
            hr = UH::SetString(out, l);
        break;
    }
    case AttrTypes_Integer: {
        QexRawCollint l;
        hr = value.GetIntegers(l);
        if (SUCCEEDED(hr))
            hr = UH::SetInteger(out, l);
        break;
    }
    case AttrTypes_Boolean: {
        QexListValQexBoolean l;
        hr = value.GetBooleans(l);
        if (SUCCEEDED(hr))
            hr = UH::SetBoolean(out, l);
        break;
    }
    case AttrTypes_Date: {
        QexListValQexTime l;
        hr = value.GetTimes(l);
        if (SUCCEEDED(hr))
            hr = UH::SetTime(out, l);
        break;
    }
    case AttrTypes_Binary: {
        QexListValQexBinary l;
        hr = value.GetBinaries(l);
        if (SUCCEEDED(hr))
            hr = UH::SetBinary(out, l);
        break;
    }
    case AttrTypes_Double: {
        if (!rich) {
            QexRawColldouble l;
            hr = value.GetDoubles(l);
            if (SUCCEEDED(hr))
                hr = UH::SetDouble(out, l);
            break;
        }
        QexUloArray<QexPLMAttributeRichDouble> l;
        hr = value.GetRichDoubles(l);
        if (SUCCEEDED(hr))
            hr = SetAnyUsingRichDoubles(l, keepRich ? 1 : 0, out);
        break;
    }
    case AttrTypes_Enum: {
        QexUloArray<QexPLMAttributeEnumValue> l;
        hr = value.GetEnums(l);
        // This leaves the switch, and the failure is then reported by the common return at the
        // end.
        if (FAILED(hr))
            break;
        // The list is put together here from single enum elements. Its element kind is named as
        // Enum only when the activation supports it, and is otherwise left Unset.
        QexUloAny list = QexUloAny::BuildDefaultValue(
            QexUloKind_List,
            QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? QexUloKind_Enum : QexUloKind_Unset);
        for (const QexPLMAttributeEnumValue& e : l) {
            QexUloAny element;
            element.SetEnum(e.key, e.value);
            hr = list.Append(element);
            // This leaves only the loop; the code is tested again below, so a partly filled list
            // never replaces the output.
            if (FAILED(hr))
                break;
        }
        if (SUCCEEDED(hr))
            out = std::move(list);
        break;
    }
    default:
        return Untouched(type);
    }
    // Any success code is returned as plain S_OK, so callers may compare with S_OK directly.
    return FAILED(hr) ? Checked(hr) : S_OK;
}
