/*
 * Builds VARIANTs from plain values, and safe arrays from lists of them. The scalar overloads
 * clear the target before writing its code and data. The array builders join two steps: NewArray
 * checks the arguments and allocates empty elements, then Fill runs one scalar builder or
 * VariantCopy on each element. A null from NewArray passes straight through Fill, so callers see
 * one kind of failure.
 */
#include <qex/QexVariantBuilders.h>

#include <new>

#include <qex/QexUnicodeString.h>

namespace {

// A new array of count empty elements of code vt, or null.
SAFEARRAY* NewArray(VARTYPE vt, int count, const void* values) {
    // A null values pointer is accepted only with count 0, which gives an array whose elements
    // pointer is null.
    if (count < 0 || (count > 0 && !values))
        return nullptr;
    auto* array = new (std::nothrow) SAFEARRAY{vt, 0, nullptr};
    if (!array || count == 0)
        return array;
    array->elements = new (std::nothrow) tagVARIANT[count];
    if (!array->elements) {
        delete array;
        return nullptr;
    }
    array->count = static_cast<std::uint32_t>(count);
    // Needed before Fill: the builders clear their target first, and after a failure
    // SafeArrayDestroy clears the full count. If element 1 of 3 fails, element 2 is still cleared,
    // which works only because it is already empty.
    for (int i = 0; i < count; ++i)
        VariantInit(&array->elements[i]);
    return array;
}

// Fills element i with build(i, element); the first failure destroys the array.
template <typename Build> SAFEARRAY* Fill(SAFEARRAY* array, Build build) {
    if (!array)
        return nullptr;
    for (std::uint32_t i = 0; i < array->count; ++i) {
        if (FAILED(build(i, array->elements[i]))) {
            SafeArrayDestroy(array);
            return nullptr;
        }
    }
    return array;
}

} // namespace

HRESULT BuildVariant(std::string_view utf8, tagVARIANT& out) {
    // Clearing before the conversion means that bad text leaves the target empty, not with its
    // former value.
    VariantClear(&out);
    BSTR text;
    const HRESULT hr = QexBSTRFromText(utf8, text);
    if (FAILED(hr))
        return hr;
    out.vt = VT_BSTR;
    out.bstrVal = text;
    return S_OK;
}

HRESULT BuildVariant(const char* utf8, tagVARIANT& out) {
    // A null pointer is treated as empty text and gives a BSTR of length 0, not a null one.
    return BuildVariant(utf8 ? std::string_view(utf8) : std::string_view(), out);
}

HRESULT BuildVariant(bool value, tagVARIANT& out) {
    VariantClear(&out);
    out.vt = VT_BOOL;
    out.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT BuildVariant(unsigned char value, tagVARIANT& out) {
    // Goes through the bool overload, so 2 is stored as VARIANT_TRUE just as 1 is.
    return BuildVariant(value != 0, out);
}

HRESULT BuildVariant(int value, tagVARIANT& out) {
    VariantClear(&out);
    out.vt = VT_I4;
    out.lVal = value;
    return S_OK;
}

HRESULT BuildVariant(double value, tagVARIANT& out) {
    VariantClear(&out);
    out.vt = VT_R8;
    out.dblVal = value;
    return S_OK;
}

SAFEARRAY* BuildSafeArrayVariant(const int* values, int count) {
    return Fill(NewArray(VT_I4, count, values),
                [values](std::uint32_t i, tagVARIANT& e) { return BuildVariant(values[i], e); });
}

SAFEARRAY* BuildSafeArrayVariant(const double* values, int count) {
    return Fill(NewArray(VT_R8, count, values),
                [values](std::uint32_t i, tagVARIANT& e) { return BuildVariant(values[i], e); });
}

SAFEARRAY* BuildSafeArrayVariant(const bool* values, int count) {
    return Fill(NewArray(VT_BOOL, count, values),
                [values](std::uint32_t i, tagVARIANT& e) { return BuildVariant(values[i], e); });
}

SAFEARRAY* BuildSafeArrayVariant(const QexUnicodeString* values, int count) {
    return Fill(NewArray(VT_BSTR, count, values), [values](std::uint32_t i, tagVARIANT& e) {
        return BuildVariant(static_cast<std::string_view>(values[i]), e);
    });
}

SAFEARRAY* BuildFromVariantArray(const tagVARIANT* values, int count) {
    // VT_VARIANT is the code of the array only; each element keeps the code of its input, so a
    // VT_I4 value stays VT_I4.
    return Fill(NewArray(VT_VARIANT, count, values),
                [values](std::uint32_t i, tagVARIANT& e) { return VariantCopy(&e, &values[i]); });
}
