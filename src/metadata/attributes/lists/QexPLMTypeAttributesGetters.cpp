/*
 * Lists a type's attributes for a mask and inserts each one's identifier into the caller's set,
 * stopping at the first failure.
 */
#include <havrel/QexPLMTypeAttributesGetters.h>

#include <qex/QexCheck.h>
#include <qex/QexUloList.h>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>

HRESULT QexPLMTypeAttributesGetters::GetAttrNameSet(QexPLMType* iType, short iMask,
                                                    QexUloOrderedOSet<QexUloKeyString>& oNames) {
    if (!QEX_CHECK(iType && oNames.IsEmpty()))
        return E_INVALIDARG;
    QexUloList<QexPLMAttribute> listed;
    const HRESULT hr = iType->ListAttributes(iMask, listed);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= listed.Size(); ++i) {
        // A null entry or an empty identifier ends the walk; names inserted before it stay in the
        // set.
        if (!QEX_CHECK(listed[i] && !listed[i]->GetId().IsEmpty()))
            return E_UNEXPECTED;
        oNames.Insert(listed[i]->GetId());
    }
    return S_OK;
}
