#pragma once
// How the type's questions run over a filled cache: the answer sees one whole state, never a cache
// that another thread is filling, invalidating or removing.
#include <qex/QexCheck.h>

#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeAttrCache.h>
#include <havrel/QexPLMTypeAttributesLoader.h>

template <class Answer>
HRESULT QexPLMTypeAttributesLoader::_withBuiltCache(QexPLMType* iType, int iMode, short iMask,
                                                    Answer&& iAnswer) {
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    {
        const QexPLMTypeAttrCache::Reading reading(cache);
        if (cache.IsValid())
            return iAnswer();
    }
    const QexPLMTypeAttrCache::Writing writing(cache);
    if (!QEX_CHECK(writing.Held()))
        return E_UNEXPECTED;
    const HRESULT hr = _buildAttributes(iType, iMode, iMask);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return iAnswer();
}
