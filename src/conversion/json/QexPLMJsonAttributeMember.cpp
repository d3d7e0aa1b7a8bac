/*
 * Carries one attribute value between a QexUloAny and a JSON array with the value at position 1
 * and the flags at position 2. Write compares the any with the given type and shape, lets
 * PutScalar append the value, or one scalar per position of an inner array, and adds the flags
 * last. Read takes the flags first, because TakeScalar must know for a date whether there is a
 * value, then rebuilds the any and stores it in the block.
 */
#include "QexPLMJsonAttributeMember.h"

#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexUloJsonArray.h>

namespace {

using UH = QexPLMUloHelpers;

HRESULT Checked(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Rich doubles have to be unwrapped before the number can be read: a single one as it stands,
// whatever the position, and a list element by element. Plain doubles, single or list, go straight
// to GetDouble with the position.
HRESULT DoubleAt(const QexUloAny& any, int i, double& d) {
    if (QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any))
        return QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(any, d);
    if (QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(any)) {
        QexUloAny element;
        const HRESULT hr = any.GetElement(i, element);
        return FAILED(hr) ? hr : QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(element, d);
    }
    return UH::GetDouble(any, d, i);
}

// Appends the value at a position as a JSON scalar; types without one append nothing.
HRESULT PutScalar(const QexUloAny& any, AttrTypes type, int i, bool dateText, QexUloJsonArray& array) {
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        hr = UH::GetString(any, s, i);
        // Only S_OK appends, here and in the cases below. Another success code is passed on with
        // nothing appended: a list simply gets shorter, but a single value leaves the member with
        // the flags alone, and the size check in Write refuses it.
        return hr == S_OK ? array.AppendString(s) : hr;
    }
    case AttrTypes_Integer: {
        int x = 0;
        hr = UH::GetInteger(any, x, i);
        return hr == S_OK ? array.AppendInt(x) : hr;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        hr = DoubleAt(any, i, d);
        return hr == S_OK ? array.AppendDouble(d) : hr;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        hr = UH::GetBoolean(any, b, i);
        return hr == S_OK ? array.AppendBoolean(b) : hr;
    }
    case AttrTypes_Binary: {
        QexBinary b;
        hr = UH::GetBinary(any, b, i);
        // The 16 and 0 are the same as in the GetBinary call of TakeScalar; the two sides have to
        // agree for a binary to be read back.
        return hr == S_OK ? array.AppendBinary(b, 16, 0) : hr;
    }
    case AttrTypes_Date: {
        // A single date without a value still appends a string, so that the member keeps its two
        // elements. TakeScalar skips it by the same flag bit.
        if (!dateText)
            return array.AppendString("");
        QexTime t;
        hr = UH::GetTime(any, t, i);
        // The seconds travel as text and not as a JSON number; TakeScalar turns them back with
        // ScanInt64.
        return hr == S_OK ? array.AppendString(QexPLMNumberText::Format(t.GetSeconds())) : hr;
    }
    default:
        return S_OK;
    }
}

// Reads the JSON scalar at a position into the value (set, or appended for a list).
HRESULT TakeScalar(const QexUloJsonArray& array, int i, AttrTypes type, bool hasValue, bool append,
                   QexUloAny& value) {
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        hr = array.GetString(i, s);
        if (SUCCEEDED(hr))
            hr = append ? UH::AppendString(value, s) : UH::SetString(value, s);
        return hr;
    }
    case AttrTypes_Integer: {
        std::int32_t x = 0;
        hr = array.GetInt(i, x);
        if (SUCCEEDED(hr))
            hr = append ? UH::AppendInteger(value, x) : UH::SetInteger(value, x);
        return hr;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        hr = array.GetDouble(i, d);
        if (SUCCEEDED(hr))
            hr = append ? UH::AppendDouble(value, d) : UH::SetDouble(value, d);
        return hr;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        hr = array.GetBoolean(i, b);
        if (SUCCEEDED(hr))
            hr = append ? UH::AppendBoolean(value, b) : UH::SetBoolean(value, b);
        return hr;
    }
    case AttrTypes_Binary: {
        QexBinary b;
        hr = array.GetBinary(i, b, 16, 0);
        if (SUCCEEDED(hr))
            hr = append ? UH::AppendBinary(value, b) : UH::SetBinary(value, b);
        return hr;
    }
    case AttrTypes_Date: {
        // Without the value bit the text is not looked at and the any stays as it was, unset for a
        // single date.
        if (!hasValue)
            return S_OK;
        QexUnicodeString text;
        hr = array.GetString(i, text);
        if (FAILED(hr))
            return hr;
        std::int64_t seconds = 0;
        if (!QexPLMNumberText::ScanInt64(text.str(), seconds))
            return E_UNEXPECTED;
        return append ? UH::AppendTime(value, QexTime(seconds)) : UH::SetTime(value, QexTime(seconds));
    }
    default:
        return S_OK;
    }
}

} // namespace

HRESULT QexPLMJsonAttributeMember::Write(const QexUloKeyString& name, AttrTypes type, unsigned char multi,
                                         unsigned int flags, const QexUloAny& value,
                                         QexUloJsonObject& object) {
    AttrTypes valueType = AttrTypes_None;
    unsigned char valueMulti = 0;
    HRESULT hr = UH::GetType(value, valueType, valueMulti);
    if (FAILED(hr))
        return Checked(hr);
    // Both checks come before anything is built. The shapes are compared as truth values, because
    // any multi other than 0 means multi-valued.
    if (!QEX_CHECK(valueType == type) || !QEX_CHECK((valueMulti != 0) == (multi != 0)))
        return E_UNEXPECTED;
    QexUloJsonArray member;
    // Only a single date depends on bit 0 of the flags; the elements of a list are there by their
    // position, so the list branch passes true.
    if (!multi) {
        hr = PutScalar(value, type, 1, (flags & 1u) != 0, member);
    } else {
        int n = 0;
        hr = UH::GetSize(value, n);
        QexUloJsonArray values;
        for (int i = 1; SUCCEEDED(hr) && i <= n; ++i)
            hr = PutScalar(value, type, i, true, values);
        // Enum and None have no JSON form: no array is appended, and the size check below then
        // answers E_UNEXPECTED.
        if (SUCCEEDED(hr) && (type != AttrTypes_Enum && type != AttrTypes_None))
            hr = member.AppendArray(values);
    }
    if (FAILED(hr))
        return Checked(hr);
    // A single integer 5 with flags 1 becomes [5, 1]; the integers 5 and 7 with flags 3 become
    // [[5, 7], 3].
    member.AppendUInt(flags);
    if (!QEX_CHECK(member.Size() == 2))
        return E_UNEXPECTED;
    return Checked(object.PutArray(name.GetText(), member));
}

HRESULT QexPLMJsonAttributeMember::Read(const QexUloKeyString& name, AttrTypes type, unsigned char multi,
                                        const QexUloJsonObject& object, QexUloKeyValueBlock& block) {
    QexUloJsonArray member;
    HRESULT hr = object.GetArray(name.GetText(), member);
    if (FAILED(hr))
        return Checked(hr);
    if (!QEX_CHECK(member.Size() == 2))
        return E_UNEXPECTED;
    std::uint32_t flags = 0;
    hr = member.GetUInt(2, flags);
    if (FAILED(hr))
        return Checked(hr);
    const bool hasValue = (flags & 1u) != 0;
    QexUloAny value;
    if (!multi) {
        hr = TakeScalar(member, 1, type, hasValue, false, value);
    } else {
        QexUloJsonArray values;
        hr = member.GetArray(1, values);
        // Stops at the first element that fails; the block is written only at the end, so a partly
        // read list never reaches it.
        for (int i = 1; SUCCEEDED(hr) && i <= values.Size(); ++i)
            hr = TakeScalar(values, i, type, hasValue, true, value);
        // A list without element is the empty list of the type.
        if (SUCCEEDED(hr) && value.IsUnset() && type != AttrTypes_Enum && type != AttrTypes_None)
            value = UH::SpecifyEmptyValue(type, 1);
    }
    if (FAILED(hr))
        return Checked(hr);
    return Checked(block.SetValue(name, value, flags));
}
