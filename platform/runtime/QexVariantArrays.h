#pragma once
// Reading the elements of an array VARIANT through a temporary array (ownership rule in QexVariant.h).
#include <qex/QexVariant.h>

// A new temporary array (new[], count elements) of the elements of array. Each element owns its copy of
// a BSTR or of a nested array; VT_BINARY and VT_VARIANT elements borrow what the safe array's elements
// point to, so they stay valid only as long as the safe array. E_INVALIDARG for a null array,
// E_OUTOFMEMORY when no copy can be made (out null, count 0 on failure); an array without elements gives
// S_OK with out null and count 0. Clear it with __QexVariantClearTab, then delete[] it.
HRESULT ConvertToVariantArray(const SAFEARRAY* array, tagVARIANT*& out, int& count);

// Clears a temporary array element by element. VT_BINARY and VT_VARIANT elements are skipped while the
// variant migration is off (they keep their code and pointer); while it is on they are reset to
// VT_EMPTY. In both cases what they point to is left to its owner. The migration setting is the
// caller's, who reads it.
void __QexVariantClearTab(tagVARIANT* tab, int count, bool variantMigration);
inline void QexVariantClearTab(tagVARIANT* tab, int count, bool variantMigration) {
    __QexVariantClearTab(tab, count, variantMigration);
}

// Frees the safe array of an array VARIANT and leaves it an array without elements (same code, null
// data). E_INVALIDARG for a VARIANT that is not an array.
HRESULT FreeVariantSafeArray(tagVARIANT& v);
