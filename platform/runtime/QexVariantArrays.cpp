/*
 * Exposes the elements of a safe array as a temporary plain array and cleans such arrays up.
 * IsBorrowed serves both directions: elements that ConvertToVariantArray copies by plain
 * assignment are the ones __QexVariantClearTab must not free, so both have to keep using the same
 * test.
 */
#include <qex/QexVariantArrays.h>

#include <new>

namespace {

bool IsBorrowed(VARTYPE vt) {
    return vt == VT_BINARY || vt == VT_VARIANT;
}

} // namespace

HRESULT ConvertToVariantArray(const SAFEARRAY* array, tagVARIANT*& out, int& count) {
    out = nullptr;
    count = 0;
    if (!array)
        return E_INVALIDARG;
    if (array->count == 0)
        return S_OK;
    auto* tab = new (std::nothrow) tagVARIANT[array->count];
    if (!tab)
        return E_OUTOFMEMORY;
    const int n = static_cast<int>(array->count);
    for (int i = 0; i < n; ++i) {
        const tagVARIANT& element = array->elements[i];
        // VariantCopy frees its target's former content, so the raw new[] memory must be made
        // empty first.
        VariantInit(&tab[i]);
        if (IsBorrowed(element.vt)) {
            tab[i] = element;
        } else if (FAILED(VariantCopy(&tab[i], &element))) {
            // Clears only elements 0 to i - 1; the failed copy left element i empty.
            __QexVariantClearTab(tab, i, true);
            delete[] tab;
            return E_OUTOFMEMORY;
        }
    }
    out = tab;
    count = n;
    return S_OK;
}

void __QexVariantClearTab(tagVARIANT* tab, int count, bool variantMigration) {
    if (!tab)
        return;
    for (int i = 0; i < count; ++i) {
        if (!IsBorrowed(tab[i].vt))
            VariantClear(&tab[i]);
        else if (variantMigration)
            VariantInit(&tab[i]);
    }
}

HRESULT FreeVariantSafeArray(tagVARIANT& v) {
    if (!QexVariantIsArray(v.vt))
        return E_INVALIDARG;
    SafeArrayDestroy(v.parray);
    v.parray = nullptr;
    return S_OK;
}
