#pragma once
// OLE-style VARIANT: a 16-bit type code and a data union.
//
// Conventions of this platform:
//   - a time (VT_DATE) is its seconds since 1970-01-01 00:00 UTC held in a double, not an OLE date;
//   - a binary (VT_BINARY, 0x4000) points to a QexBinary allocated with new, or is null for an empty binary;
//   - an array has the flag VT_ARRAY (0x2000) or the low 12 bits VT_SAFEARRAY (27); its data is a
//     SAFEARRAY, or null for an array without elements;
//   - a true VARIANT_BOOL is VARIANT_TRUE (0xFFFF, -1);
//   - a BSTR is a length-prefixed, NUL-terminated UTF-16 string.
// A reader reads the union member that matches vt, and never a 32-bit integer out of a 16-bit member.
//
// Ownership: a VARIANT owns what it points to (its BSTR, its QexBinary, the VARIANT of a VT_VARIANT
// element, allocated with new, and its SAFEARRAY). VariantClear frees it; VariantCopy deep-copies it.
// A VARIANT is therefore copied with VariantCopy, never by assignment. User-defined data (VT_USERDEFINED)
// is never owned. The exceptions are the temporary arrays of ConvertToVariantArray, whose
// VT_BINARY and VT_VARIANT elements borrow from the safe array, and arrays that a caller fills with such
// borrowed elements itself: those are cleared with __QexVariantClearTab (QexVariantArrays.h), which never
// frees what a borrowed element points to.
#include <cstdint>
#include <string_view>

#include <qex/QexHResult.h>

class QexBinary;
class QexUnicodeString;

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_DATE = 7; // seconds since 1970 as a double
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12; // refers to another VARIANT
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_SAFEARRAY = 27; // array code while the variant migration is on
constexpr VARTYPE VT_USERDEFINED = 29;
constexpr VARTYPE VT_ARRAY = 0x2000;  // array code while the variant migration is off
constexpr VARTYPE VT_BINARY = 0x4000; // a QexBinary copy

// An array code has the flag VT_ARRAY or the low 12 bits VT_SAFEARRAY.
constexpr bool QexVariantIsArray(VARTYPE vt) {
    return (vt & VT_ARRAY) || (vt & 0x0FFF) == VT_SAFEARRAY;
}

struct tagVARIANT;

// An array: its element code, its count and its elements, each held as a VARIANT of that code. The
// typed builders give the codes VT_I4, VT_R8, VT_BOOL and VT_BSTR; an array built from VARIANTs has the
// element code VT_VARIANT and elements of any code.
struct SAFEARRAY {
    VARTYPE vt;
    std::uint32_t count;
    tagVARIANT* elements; // new[] of count VARIANTs, owned
};

struct tagVARIANT {
    VARTYPE vt;
    union {
        std::int32_t lVal;    // VT_I4
        std::int16_t iVal;    // VT_I2
        std::uint8_t bVal;    // VT_UI1
        float fltVal;         // VT_R4
        double dblVal;        // VT_R8
        double date;          // VT_DATE
        BSTR bstrVal;         // VT_BSTR
        VARIANT_BOOL boolVal; // VT_BOOL
        void* pvRecord;       // VT_USERDEFINED, not owned
        QexBinary* pBinary;   // VT_BINARY
        tagVARIANT* pvarVal;  // VT_VARIANT
        SAFEARRAY* parray;    // arrays
    };
};
using VARIANT = tagVARIANT;

// Code VT_EMPTY, data zero. Works on uninitialised memory.
void VariantInit(tagVARIANT* v);
// Frees what v owns and leaves it VT_EMPTY. v must have been initialised. E_INVALIDARG for null.
HRESULT VariantClear(tagVARIANT* v);
// Deep copy of in into out, whose former content is freed (out must have been initialised). out is left
// unchanged on failure: E_INVALIDARG for a null pointer, E_OUTOFMEMORY when a copy cannot be made.
HRESULT VariantCopy(tagVARIANT* out, const tagVARIANT* in);
// Frees an array and its elements (null is accepted).
void SafeArrayDestroy(SAFEARRAY* array);

// BSTR of length characters copied from chars (zeros when chars is null); null when it cannot be made.
BSTR SysAllocStringLen(const OLECHAR* chars, std::uint32_t length);
void SysFreeString(BSTR text);
// Length in UTF-16 code units; 0 for null.
std::uint32_t SysStringLen(BSTR text);
// A new BSTR of UTF-8 text into out: E_INVALIDARG for text that is not UTF-8, E_OUTOFMEMORY when it
// cannot be made; out is null on failure.
HRESULT QexBSTRFromText(std::string_view utf8, BSTR& out);
// UTF-8 text of a BSTR (a null BSTR is the empty text). E_FAIL for an unpaired surrogate, out unchanged.
HRESULT QexBSTRToText(BSTR text, QexUnicodeString& out);
