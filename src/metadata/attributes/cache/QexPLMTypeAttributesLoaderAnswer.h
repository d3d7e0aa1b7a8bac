/*
 * Answers a question from a type's attribute cache, filling the cache first when it is not valid.
 * A valid cache is read under the shared hold; otherwise that hold ends with its block before the
 * exclusive one is taken, and the answer runs only after a successful fill. The attribute look-up
 * is one such answer and hands out a new QexPLMAttribute.
 */
#pragma once
// How the type's questions run over a filled cache: the answer sees one whole state, never a cache
// that another thread is filling, invalidating or removing.
#include <qex/QexCheck.h>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeInternal.h>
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

template <class Name>
HRESULT QexPLMTypeAttributesLoader::_getAttribute(QexPLMType* iType, short iMask, const Name& iName,
                                                  QexPLMAttribute*& oAttribute) {
    if (oAttribute)
        return E_INVALIDARG;
    const short mask = QexPLMType::_ReplaceNULLByDefaultMask(iMask);
    return _withBuiltCache(iType, 0, mask, [&]() -> HRESULT {
        QexPLMAttributeInternal* record = iType->_AttrCache.Find(iName);
        // The bits decide: a record with bits 192 answers for mask 64, but gives S_FALSE for mask
        // 32.
        if (!record || !(record->InMask() & static_cast<unsigned short>(mask)))
            return S_FALSE;
        oAttribute = new QexPLMAttribute(record, mask);
        return S_OK;
    });
}
