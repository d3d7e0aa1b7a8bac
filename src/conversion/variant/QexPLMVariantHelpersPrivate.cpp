/*
 * Moves attribute values between tagVARIANT and QexUloAny in both directions. Each conversion
 * first asks the source for its attribute type and whether it is multi-valued, then reads into a
 * typed local and writes that local to the target only if the read succeeded. Both directions rely
 * on QexPLMVariantHelpers for the VARIANT side and QexPLMUloHelpers for the any side. The array
 * form instead takes its kind from the first VARIANT and builds the list aside before handing it
 * over. No state is kept between calls.
 */
#include "QexPLMVariantHelpersPrivate.h"

#include <cmath>

#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDUloHelpers.h>
#include <qex/QexSysLog.h>

#include "QexPLMVariantHelpers.h"
#include "QexPLMVariantTypeHelpers.h"

namespace {

using VH = QexPLMVariantHelpers;
using UH = QexPLMUloHelpers;

// Hands hr back unchanged, so it can wrap a return value: a failure trips the check here and the
// caller still gets the original code.
HRESULT Checked(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Only T is named by the caller; Read and Set are deduced from lambdas. The lambdas are needed
// because the readers and setters are overloaded, and a bare overloaded name gives the template
// nothing to deduce from.
template <class T, class Read, class Set>
HRESULT Single(const tagVARIANT& in, QexUloAny& out, Read read, Set set) {
    // A fresh value for each call, which also meets GetBinaryValue's demand for an empty target.
    T value{};
    HRESULT hr = read(in, value, 1);
    if (FAILED(hr))
        return Checked(hr);
    return Checked(set(out, value));
}

// The list counterpart of Single: the reader takes no index and fills the whole list, and the
// setter stores it in one call. A failed read never reaches the setter.
template <class List, class Read, class Set>
HRESULT Many(const tagVARIANT& in, QexUloAny& out, Read read, Set set) {
    List values;
    HRESULT hr = read(in, values);
    if (FAILED(hr))
        return Checked(hr);
    return Checked(set(out, values));
}

// Enumerations as index (false) or key text (true).
HRESULT ToVariant(const QexUloAny& in, tagVARIANT& out, bool enumAsKey) {
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = UH::GetType(in, type, multi);
    if (FAILED(hr))
        return Checked(hr);
    // A source without a type is an error in this direction, whereas a VARIANT without a
    // recognised type converts to an unset any with S_OK. Callers that go both ways must handle
    // the difference.
    if (type == AttrTypes_None)
        return E_FAIL;
    // In each case a failed read returns before SetValue, so out is not touched. A failure of
    // SetValue itself is returned as it is, without the check.
    if (!multi) {
        switch (type) {
        case AttrTypes_String: {
            QexUnicodeString s;
            hr = UH::GetString(in, s, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(s, out);
        }
        case AttrTypes_Integer: {
            int i = 0;
            hr = UH::GetInteger(in, i, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(i, out);
        }
        case AttrTypes_Double: {
            double d = 0.0;
            hr = UH::GetDouble(in, d, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(d, out);
        }
        case AttrTypes_Date: {
            QexTime t;
            hr = UH::GetTime(in, t, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(t, out);
        }
        case AttrTypes_Boolean: {
            // The unsigned char type is what selects the boolean SetValue; an int here would be
            // written as an integer.
            unsigned char b = 0;
            hr = UH::GetBoolean(in, b, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(b, out);
        }
        case AttrTypes_Binary: {
            QexBinary b;
            hr = UH::GetBinary(in, b, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(b, out);
        }
        case AttrTypes_Enum: {
            // The type of the second argument selects what GetEnum delivers: a QexUloKeyString
            // receives the key, an int receives the index.
            if (enumAsKey) {
                QexUloKeyString key;
                hr = UH::GetEnum(in, key, 1);
                return FAILED(hr) ? Checked(hr) : VH::SetValue(key.GetText(), out);
            }
            int index = 0;
            hr = UH::GetEnum(in, index, 1);
            return FAILED(hr) ? Checked(hr) : VH::SetValue(index, out);
        }
        // Types without a case leave out as it was and still count as success.
        default:
            return S_OK;
        }
    }
    // The read is an argument of the call, so it has already filled the list when this body runs.
    // The list is taken by reference, so the body sees the filled list, and its type selects the
    // SetValue overload.
    auto write = [&](auto& list, HRESULT read) {
        return FAILED(read) ? Checked(read) : VH::SetValue(list, out);
    };
    switch (type) {
    case AttrTypes_String: {
        QexListValQexUnicodeString l;
        return write(l, UH::GetString(in, l));
    }
    case AttrTypes_Integer: {
        QexRawCollint l;
        return write(l, UH::GetInteger(in, l));
    }
    case AttrTypes_Double: {
        QexRawColldouble l;
        return write(l, UH::GetDouble(in, l));
    }
    case AttrTypes_Date: {
        QexListValQexTime l;
        return write(l, UH::GetTime(in, l));
    }
    case AttrTypes_Boolean: {
        QexListValQexBoolean l;
        return write(l, UH::GetBoolean(in, l));
    }
    case AttrTypes_Binary: {
        QexListValQexBinary l;
        return write(l, UH::GetBinary(in, l));
    }
    case AttrTypes_Enum: {
        if (enumAsKey) {
            QexUloArray<QexUloKeyString> keys;
            hr = UH::GetEnum(in, keys);
            if (FAILED(hr))
                return Checked(hr);
            // SetValue has no overload for key objects, so the text of each key is copied, in
            // order, into a string list.
            QexListValQexUnicodeString l;
            for (const QexUloKeyString& k : keys)
                l.Append(k.GetText());
            return VH::SetValue(l, out);
        }
        // Indexes are written as a plain integer list, so the VARIANT no longer shows that they
        // came from an enumeration.
        QexRawCollint l;
        return write(l, UH::GetEnum(in, l));
    }
    default:
        return S_OK;
    }
}

} // namespace

HRESULT QexPLMVariantHelpersPrivate::Convert(const tagVARIANT& in, QexUloAny& out) {
    // Cleared before anything can fail, so an old value never survives a failed or empty
    // conversion.
    out.Unset();
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    // For example, a VT_I2 value is reported as AttrTypes_Integer with multi 0 and goes through
    // Single<int>; an array of VT_R4 is reported as AttrTypes_Double with multi 1 and goes through
    // Many<QexRawColldouble>.
    HRESULT hr = QexPLMVariantTypeHelpers::GetVariantType(in, type, multi);
    if (FAILED(hr))
        return Checked(hr);
    auto time = [](const tagVARIANT& v, QexTime& t, int i) { return VH::GetTimeValue(v, t, i); };
    if (!multi) {
        switch (type) {
        case AttrTypes_String:
            return Single<QexUnicodeString>(
                in, out,
                [](const tagVARIANT& v, QexUnicodeString& s, int i) { return VH::GetStringValue(v, s, i); },
                [](QexUloAny& a, const QexUnicodeString& s) { return UH::SetString(a, s); });
        case AttrTypes_Integer:
            return Single<int>(
                in, out, [](const tagVARIANT& v, int& x, int i) { return VH::GetIntValue(v, x, i); },
                [](QexUloAny& a, int x) { return UH::SetInteger(a, x); });
        case AttrTypes_Double:
            return Single<double>(
                in, out, [](const tagVARIANT& v, double& x, int i) { return VH::GetDoubleValue(v, x, i); },
                [](QexUloAny& a, double x) { return UH::SetDouble(a, x); });
        case AttrTypes_Date:
            return Single<QexTime>(in, out, time,
                                   [](QexUloAny& a, const QexTime& t) { return UH::SetTime(a, t); });
        case AttrTypes_Boolean:
            return Single<unsigned char>(
                in, out,
                [](const tagVARIANT& v, unsigned char& x, int i) { return VH::GetBooleanValue(v, x, i); },
                [](QexUloAny& a, unsigned char x) { return UH::SetBoolean(a, x); });
        case AttrTypes_Binary:
            return Single<QexBinary>(
                in, out, [](const tagVARIANT& v, QexBinary& x, int i) { return VH::GetBinaryValue(v, x, i); },
                [](QexUloAny& a, const QexBinary& x) { return UH::SetBinary(a, x); });
        default:
            return S_OK;
        }
    }
    switch (type) {
    case AttrTypes_String:
        return Many<QexListValQexUnicodeString>(
            in, out,
            [](const tagVARIANT& v, QexListValQexUnicodeString& l) { return VH::GetStringValue(v, l); },
            [](QexUloAny& a, const QexListValQexUnicodeString& l) { return UH::SetString(a, l); });
    case AttrTypes_Integer:
        return Many<QexRawCollint>(
            in, out, [](const tagVARIANT& v, QexRawCollint& l) { return VH::GetIntValue(v, l); },
            [](QexUloAny& a, const QexRawCollint& l) { return UH::SetInteger(a, l); });
    case AttrTypes_Double:
        return Many<QexRawColldouble>(
            in, out, [](const tagVARIANT& v, QexRawColldouble& l) { return VH::GetDoubleValue(v, l); },
            [](QexUloAny& a, const QexRawColldouble& l) { return UH::SetDouble(a, l); });
    case AttrTypes_Date:
        return Many<QexListValQexTime>(
            in, out, [](const tagVARIANT& v, QexListValQexTime& l) { return VH::GetTimeValue(v, l); },
            [](QexUloAny& a, const QexListValQexTime& l) { return UH::SetTime(a, l); });
    case AttrTypes_Boolean:
        return Many<QexListValQexBoolean>(
            in, out, [](const tagVARIANT& v, QexListValQexBoolean& l) { return VH::GetBooleanValue(v, l); },
            [](QexUloAny& a, const QexListValQexBoolean& l) { return UH::SetBoolean(a, l); });
    case AttrTypes_Binary:
        return Many<QexListValQexBinary>(
            in, out, [](const tagVARIANT& v, QexListValQexBinary& l) { return VH::GetBinaryValue(v, l); },
            [](QexUloAny& a, const QexListValQexBinary& l) { return UH::SetBinary(a, l); });
    // An array without elements ends here: it is reported as multi-valued but with AttrTypes_None,
    // and out stays unset.
    default:
        return S_OK;
    }
}

HRESULT QexPLMVariantHelpersPrivate::Convert(const QexUloAny& in, tagVARIANT& out) {
    return ToVariant(in, out, false);
}

// Differs from Convert for enumerations only; all other types share the same path, so a change in
// ToVariant affects both.
HRESULT QexPLMVariantHelpersPrivate::Convert2(const QexUloAny& in, tagVARIANT& out) {
    return ToVariant(in, out, true);
}

HRESULT QexPLMVariantHelpersPrivate::Convert(tagVARIANT* values, int count, QexUloAny& out) {
    // Tested before the array, so an out that is already in use is refused even when count is 0.
    // The element kind is tested as well as the value.
    if (!out.IsUnset() || out.GetElementKind() != QexUloKind_Unset)
        return E_INVALIDARG;
    if (!values || count <= 0)
        return S_OK;
    // Every element is read as the first one's kind: a mixed array would be read out of the wrong member.
    for (int i = 1; i < count; ++i)
        if (!QEX_CHECK(values[i].vt == values[0].vt))
            return E_UNEXPECTED;
    // Testing the first element is enough, since the loop above has shown that all share its code.
    // An array is refused because each VARIANT must supply one single element.
    if (!QEX_CHECK(values[0].vt != VT_USERDEFINED && !QexVariantIsArray(values[0].vt)))
        return E_UNEXPECTED;
    QexUloKind kind = QexUloKind_Unset, elementKind = QexUloKind_Unset;
    switch (VH::GetAttrType(values[0])) {
    case AttrTypes_Integer:
        kind = QexUloKind_Integer;
        break;
    case AttrTypes_Double:
        kind = QexUloKind_Double;
        break;
    case AttrTypes_String:
        kind = QexUloKind_String;
        break;
    case AttrTypes_Binary:
        kind = QexUloKind_Binary;
        break;
    case AttrTypes_Boolean:
        kind = QexUloKind_Boolean;
        break;
    // Dates are the one case that needs two kinds: the list is of kind Time and its elements are
    // marked Date. The others leave elementKind unset.
    case AttrTypes_Date:
        kind = QexUloKind_Time;
        elementKind = QexUloKind_Date;
        break;
    default:
        QexSysLogAbend("***ERROR*** unknown type");
        return S_OK;
    }
    QexUloAny list;
    // Makes all the slots before the loop fills them. If it fails, the loop condition skips the
    // loop and the error is handled below.
    HRESULT hr = list.Resize(count, kind, elementKind);
    for (int i = 0; SUCCEEDED(hr) && i < count; ++i) {
        const tagVARIANT& v = values[i];
        QexUloAny element;
        // A failed read may still set the local element, but that element is dropped, because hr
        // is tested before it is stored.
        switch (kind) {
        case QexUloKind_Integer: {
            int x = 0;
            hr = VH::GetIntValue(v, x, 1);
            element.SetInteger(x);
            break;
        }
        case QexUloKind_Double: {
            double x = 0.0;
            hr = VH::GetDoubleValue(v, x, 1);
            element.SetDouble(x);
            break;
        }
        case QexUloKind_String: {
            QexUnicodeString s;
            hr = VH::GetStringValue(v, s, 1);
            element.SetString(s);
            break;
        }
        case QexUloKind_Time: {
            QexTime t;
            hr = VH::GetTimeValue(v, t, 1);
            // The any takes a time as its seconds, not as a QexTime.
            element.SetTime(t.GetSeconds());
            break;
        }
        case QexUloKind_Binary: {
            QexBinary b;
            hr = VH::GetBinaryValue(v, b, 1);
            element.SetBinary(b);
            break;
        }
        default:
            // Only Boolean reaches this case. The member is compared directly, so exactly
            // VARIANT_TRUE gives true and any other nonzero value gives false.
            element.SetBoolean(v.boolVal == VARIANT_TRUE);
            break;
        }
        // List positions start at 1: with count 3, i runs 0 to 2 and fills positions 1 to 3.
        if (SUCCEEDED(hr))
            hr = list.SetElement(i + 1, element);
    }
    if (FAILED(hr))
        return Checked(hr);
    // Only a complete list is moved over, so a failure halfway leaves out unset.
    out = std::move(list);
    return S_OK;
}
