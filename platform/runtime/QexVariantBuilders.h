#pragma once
// Typed builders of VARIANTs and of their arrays (ownership rule in QexVariant.h).
#include <string_view>

#include <qex/QexVariant.h>

class QexUnicodeString;

// Scalars. The target must have been initialised; its former content is freed, then it holds the value.
// Strings are UTF-8 (E_INVALIDARG for text that is not, E_OUTOFMEMORY when no BSTR can be made, the
// target then left empty). bool and unsigned char are booleans, written VARIANT_TRUE or VARIANT_FALSE.
HRESULT BuildVariant(std::string_view utf8, tagVARIANT& out);
HRESULT BuildVariant(const char* utf8, tagVARIANT& out);
HRESULT BuildVariant(bool value, tagVARIANT& out);
HRESULT BuildVariant(unsigned char value, tagVARIANT& out);
HRESULT BuildVariant(int value, tagVARIANT& out);
HRESULT BuildVariant(double value, tagVARIANT& out);

// A new safe array of count values (element codes VT_I4, VT_R8, VT_BOOL, VT_BSTR), owned by the caller
// until it is given to a VARIANT. Null means failure: a negative count, no values for a positive count,
// a text that is not UTF-8, or no memory. A count of 0 gives an array without elements.
SAFEARRAY* BuildSafeArrayVariant(const int* values, int count);
SAFEARRAY* BuildSafeArrayVariant(const double* values, int count);
SAFEARRAY* BuildSafeArrayVariant(const bool* values, int count);
SAFEARRAY* BuildSafeArrayVariant(const QexUnicodeString* values, int count);

// A new safe array (element code VT_VARIANT) holding a deep copy of each of the count VARIANTs, a
// VT_VARIANT element with its own copy of the VARIANT it refers to. Null on the failures above.
SAFEARRAY* BuildFromVariantArray(const tagVARIANT* values, int count);
