#pragma once
// Mask numbers and mask aliases, and the masks built for each type. Open to the attribute cache's
// loader and to the type.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

class QexPLMType;

class HAVREL_API QexPLMMaskHelpers {
private:
    friend class QexPLMType;
    friend class QexPLMTypeAttributesLoader;
    friend struct QexPLMMaskHelpersPeer; // tests

    // 1 "WRITE", 8 and 32 "READ", 2 "QUERY", 4 "EZQUERY", 128 "TREE", 16 "CREATE", 64 "DEFAULT"; any
    // other number (0, a combination) the empty alias.
    static QexUnicodeString GetMaskAliasFromPLMMask(short mask);
    // S_OK with the number of an alias ("READ" is 40); E_FAIL, mask unchanged, for any other ("LIST").
    static HRESULT GetPLMMaskFromMaskAlias(const QexUnicodeString& alias, short& mask);
    // The masks to build for a type, in order: for an extension 1, 8, 32, 2, 4, 128 (unless
    // NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION is set), 16, 64; for any other type 1, 8, 32, 2, 4, 128,
    // 16, 64. A null type is a failed check and the empty list.
    static const QexUloArray<int>& ListMask(QexPLMType* type);
    // The same without 64.
    static const QexUloArray<int>& ListMaskLessDefault(QexPLMType* type);
};
