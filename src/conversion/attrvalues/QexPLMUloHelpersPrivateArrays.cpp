// Any-values into new arrays of VARIANTs or byte strings, one element per value.
#include <memory>
#include <string>

#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>

namespace {

using UH = QexPLMUloHelpers;

// The double at a position, rich doubles through their keep format.
HRESULT DoubleAt(const QexUloAny& any, int index, double& out) {
    // A single rich double is one value, so the index plays no part. In a list of rich doubles the
    // element is taken out first and then read the same way; everything else goes to the plain
    // getter. Only the number comes back, without unit or dimension.
    if (QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any))
        return QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(any, out);
    if (QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(any)) {
        QexUloAny element;
        const HRESULT hr = any.GetElement(index, element);
        return FAILED(hr) ? hr : QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(element, out);
    }
    return UH::GetDouble(any, out, index);
}

// The range test leans on the order of the AttrTypes enumerators. A type added between String and
// Boolean passes here and then needs its own case in WriteVariant, or it ends in the default
// branch.
bool Handled(AttrTypes type) {
    return (type >= AttrTypes_String && type <= AttrTypes_Boolean) || type == AttrTypes_Enum;
}

// The position counts from 1. The VARIANT is initialised before anything can fail, so it can be
// cleared whatever the outcome. Any code other than S_OK from a getter is returned as it is, and
// Convert treats it as a failure.
HRESULT WriteVariant(const QexUloAny& any, AttrTypes type, int i, tagVARIANT& v) {
    QexPLMVariantHelpers::Init(v);
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        hr = UH::GetString(any, s, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(s, v);
    }
    case AttrTypes_Integer: {
        int x = 0;
        hr = UH::GetInteger(any, x, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(x, v);
    }
    case AttrTypes_Double: {
        double d = 0.0;
        hr = DoubleAt(any, i, d);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(d, v);
    }
    case AttrTypes_Date: {
        QexTime t;
        hr = UH::GetTime(any, t, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(t, v);
    }
    case AttrTypes_Boolean: {
        unsigned char b = 0;
        hr = UH::GetBoolean(any, b, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(b, v);
    }
    case AttrTypes_Binary: {
        QexBinary b;
        hr = UH::GetBinary(any, b, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(b, v);
    }
    case AttrTypes_Enum: {
        // Only the number of the enum value is carried; its key is not.
        int x = 0;
        hr = UH::GetEnum(any, x, i);
        return hr != S_OK ? hr : QexPLMVariantHelpers::SetValue(x, v);
    }
    default:
        QexSysLogAbend("***ERROR*** undefined type");
        return E_FAIL;
    }
}

// The output is assigned only when the getter answers exactly S_OK, so otherwise the slot keeps
// its empty string.
HRESULT WriteText(const QexUloAny& any, AttrTypes type, int i, QexString& out) {
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        hr = UH::GetString(any, s, i);
        if (hr == S_OK)
            out = s.ToQexString();
        return hr;
    }
    case AttrTypes_Integer:
    case AttrTypes_Enum: {
        int x = 0;
        hr = type == AttrTypes_Enum ? UH::GetEnum(any, x, i) : UH::GetInteger(any, x, i);
        if (hr == S_OK)
            out = QexString(QexPLMNumberText::Format(x));
        return hr;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        hr = DoubleAt(any, i, d);
        if (hr == S_OK)
            out = QexString(QexPLMNumberText::FormatShort(d));
        return hr;
    }
    case AttrTypes_Date: {
        QexTime t;
        hr = UH::GetTime(any, t, i);
        // A date becomes the text of its count of seconds, not a calendar date.
        if (hr == S_OK)
            out = QexString(QexPLMNumberText::Format(t.GetSeconds()));
        return hr;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        hr = UH::GetBoolean(any, b, i);
        if (hr == S_OK)
            out = QexString(b ? "TRUE" : "FALSE");
        return hr;
    }
    case AttrTypes_Binary:
        QexSysLogAbend("***ERROR*** not implemented");
        return E_NOTIMPL;
    default:
        QexSysLogAbend("***ERROR*** undefined type");
        return E_FAIL;
    }
}

} // namespace

HRESULT QexPLMUloHelpersPrivate::Convert(const QexUloAny& any, tagVARIANT*& out, int& count) {
    out = nullptr;
    count = -1;
    int n = 0;
    HRESULT hr = UH::GetSize(any, n);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (n == 0)
        return S_OK;
    // The type is asked once for the whole value and used for every element. Types that cannot be
    // written are refused before the array is allocated.
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    hr = UH::GetType(any, type, multi);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!Handled(type)) {
        QexSysLogAbend("***ERROR*** undefined type");
        return E_FAIL;
    }
    // Handed over only when every element is written: a failure frees what was written.
    std::unique_ptr<tagVARIANT[]> array(new tagVARIANT[static_cast<std::size_t>(n)]);
    // Every slot is initialised before the first write, because the clean-up runs over all of
    // them: if position 2 of 3 fails, the third has not been written yet but is cleared too.
    for (int i = 0; i < n; ++i)
        QexPLMVariantHelpers::Init(array[static_cast<std::size_t>(i)]);
    auto clear = [&] {
        for (int i = 0; i < n; ++i)
            QexPLMVariantHelpers::Clear(array[static_cast<std::size_t>(i)]);
    };
    // Positions in the any-value count from 1 and array slots from 0, so with three values
    // positions 1 to 3 fill slots 0 to 2.
    for (int i = 1; i <= n; ++i) {
        hr = WriteVariant(any, type, i, array[static_cast<std::size_t>(i - 1)]);
        if (hr != S_OK) {
            QEX_CHECK(hr == S_OK);
            // The smart pointer frees only the array memory; what the VARIANTs own, such as
            // strings, has to be cleared first.
            clear();
            // A success code other than S_OK is turned into E_FAIL, so a caller testing with
            // SUCCEEDED does not take the null array for a result.
            return FAILED(hr) ? hr : E_FAIL;
        }
    }
    // From here the caller owns the array and must clear each VARIANT before delete[].
    out = array.release();
    count = n;
    return S_OK;
}

HRESULT QexPLMUloHelpersPrivate::Convert(const QexUloAny& any, QexString*& out, int& count) {
    out = nullptr;
    count = -1;
    int n = 0;
    HRESULT hr = UH::GetSize(any, n);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (n == 0)
        return S_OK;
    // No clearing step is needed here: the strings free themselves with the array on every early
    // return.
    std::unique_ptr<QexString[]> array(new QexString[static_cast<std::size_t>(n)]);
    for (int i = 1; i <= n; ++i) {
        AttrTypes type = AttrTypes_None;
        unsigned char multi = 0;
        hr = UH::GetType(any, type, multi);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        hr = WriteText(any, type, i, array[static_cast<std::size_t>(i - 1)]);
        if (hr != S_OK)
            return FAILED(hr) ? hr : E_FAIL;
    }
    out = array.release();
    count = n;
    return S_OK;
}

HRESULT QexPLMUloHelpersPrivate::_CheckIntegrity(AttrTypes type1, unsigned char multi1, AttrTypes type2,
                                                 unsigned char multi2) {
    // The multi flags are compared as truth values: 1 and 2 agree, 0 and 1 do not.
    if (!QEX_CHECK(type1 == type2 && (multi1 != 0) == (multi2 != 0)))
        return E_UNEXPECTED;
    return S_OK;
}
