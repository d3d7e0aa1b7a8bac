/*
 * Finds attributes and masks of dictionary classes and computes sets of attribute names that later
 * calls reuse. The operations come in pairs because plain classes and relation classes are listed
 * through different calls. A name query first asks Cached: a hit or a failure ends the call, while
 * a miss hands back the slot to fill after the listing. Element lists sit in a holder that
 * releases them on whichever path the method returns.
 */
#include <havrel/QexPLMDictionaryToolkit.h>

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSimple.h>
#include <qex/QexCheck.h>
#include <qex/QexUloOHMap.h>

namespace {

// A list of dictionary elements released with it.
struct Elements {
    HQMIDicList list;
    ~Elements() { HQMIDicReleaseList(list); }
};

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;

void AddAttributeNames(const HQMIDicList& elements, QexUloOSet<QexUloKeyString>& names) {
    for (HQMIDicElement* element : elements) {
        if (!element)
            continue;
        // The type test is needed because a caller may pass a list of mixed elements, as the
        // relation class walk does. An element whose name cannot be read is left out.
        const HQMDicTYPE type = element->GetType();
        QexUnicodeString name;
        if ((type == HQMDicSIMPLE || type == HQMDicVOLATILE) && SUCCEEDED(element->GetName(name)))
            names.Insert(QexUloKeyString(name));
    }
}

template <class Class> HRESULT MaskList(Class* dicClass, QexUloList<IUnknown>& oMasks) {
    if (!QEX_CHECK(dicClass))
        return E_INVALIDARG;
    Elements masks;
    const HRESULT hr = dicClass->ListMasks(masks.list);
    // The masks are copied before the result code matters, so whatever was listed reaches the
    // caller even beside a failure.
    for (HQMIDicElement* mask : masks.list)
        oMasks.Append(mask);
    return hr;
}

// S_OK with the cached names of the class under the flag; S_FALSE with the place to store them; a
// failure for a null class or a class without name.
template <class Class, class Cache, class ByFlag>
HRESULT Cached(Class* dicClass, Cache& cache, int flag, QexUloOSet<QexUloKeyString>& oNames,
               ByFlag*& oByFlag) {
    if (!QEX_CHECK(dicClass))
        return E_INVALIDARG;
    QexUnicodeString className;
    const HRESULT hr = dicClass->GetName(className);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // The slot is keyed by class name, not by object, so two class objects of the same name share
    // it. Each slot holds up to two sets, one for flag 0 and one for flag 1.
    oByFlag = &cache.FindOrInsert(QexUloKeyString(className));
    if (const auto* cached = oByFlag->Find(flag)) {
        oNames = *cached;
        return S_OK;
    }
    return S_FALSE;
}

} // namespace

QexPLMDictionaryToolkit::QexPLMDictionaryToolkit() : _caches(std::make_shared<Caches>()) {}

HRESULT QexPLMDictionaryToolkit::GetElement(HQMIDicClass* iClass, const QexUloKeyString& iName, unsigned char,
                                            HQMIDicElement*& oElement) {
    if (!QEX_CHECK(iClass && !oElement))
        return E_INVALIDARG;
    HQMIDicSimple* simple = nullptr;
    if (SUCCEEDED(iClass->GetSimpleAttribute(iName.GetText(), &simple)) && simple) {
        oElement = simple;
        return S_OK;
    }
    HQMIDicAttribute* volatileAttribute = nullptr;
    if (SUCCEEDED(iClass->GetVolatileAttribute(iName.GetText(), &volatileAttribute)) && volatileAttribute) {
        oElement = volatileAttribute;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT QexPLMDictionaryToolkit::GetElement(HQMIDicRelationClass* iClass, const QexUloKeyString& iName,
                                            unsigned char iInheritance, HQMIDicElement*& oElement) {
    if (!QEX_CHECK(iClass && !iName.IsEmpty() && !oElement))
        return E_INVALIDARG;
    Elements elements;
    // The order of these two calls decides which attribute wins: the map keeps the first entry of
    // a name, so listing volatile ones first would let them hide simple ones.
    iClass->ListElementsOfType(HQMDicSIMPLE, elements.list, iInheritance);
    iClass->ListElementsOfType(HQMDicVOLATILE, elements.list, iInheritance);
    QexUloOHMap<QexUloKeyString, HQMIDicElement*> byName;
    for (HQMIDicElement* element : elements.list) {
        // One null element fails the whole lookup here, whereas AddAttributeNames steps over it.
        if (!element)
            return E_FAIL;
        QexUnicodeString name;
        element->GetName(name);
        const QexUloKeyString key(name);
        byName.Insert(key, element); // the first of a name stays
    }
    // The result needs a reference of its own, since the holder releases those of the list on
    // return.
    if (HQMIDicElement* const* found = byName.Find(iName)) {
        (*found)->AddRef();
        oElement = *found;
    }
    return S_OK;
}

HRESULT QexPLMDictionaryToolkit::GetMaskList(HQMIDicClass* iClass, QexUloList<IUnknown>& oMasks) {
    return MaskList(iClass, oMasks);
}

HRESULT QexPLMDictionaryToolkit::GetMaskList(HQMIDicRelationClass* iClass, QexUloList<IUnknown>& oMasks) {
    return MaskList(iClass, oMasks);
}

HRESULT QexPLMDictionaryToolkit::ListAttributesInMetadata(HQMIDicClass* iClass, unsigned char iInheritance,
                                                          QexUloOSet<QexUloKeyString>& oNames) {
    // The flag is part of the cache key, so it is reduced to 0 or 1: inheritance values 1 and 7
    // share one entry.
    const int flag = iInheritance ? 1 : 0;
    ByFlag* byFlag = nullptr;
    if (const HRESULT hr = Cached(iClass, _caches->classes, flag, oNames, byFlag); hr != S_FALSE)
        return hr;
    Elements elements;
    if (flag) {
        iClass->ListElementsWithInheritance(elements.list);
        iClass->ListVolatileAttributes(elements.list, 1);
    } else {
        iClass->ListElementsOfType(HQMDicSIMPLE, elements.list);
        iClass->ListVolatileAttributes(elements.list, 0);
    }
    Names names;
    AddAttributeNames(elements.list, names);
    // An empty set is stored as well, so a class without attributes is not listed again.
    byFlag->Insert(flag, names);
    oNames = names;
    return S_OK;
}

HRESULT QexPLMDictionaryToolkit::ListAttributesInMetadata(HQMIDicRelationClass* iClass,
                                                          unsigned char iInheritance,
                                                          QexUloOSet<QexUloKeyString>& oNames) {
    const int flag = iInheritance ? 1 : 0;
    ByFlag* byFlag = nullptr;
    if (const HRESULT hr = Cached(iClass, _caches->relationClasses, flag, oNames, byFlag); hr != S_FALSE)
        return hr;
    Names names;
    HQMIDicRelationClass_var current(iClass);
    // A hidden class ends the walk and keeps its ancestors out too: for C with parent B and
    // grandparent A, a hidden B leaves only C's names.
    for (int depth = 0; current; ++depth) {
        // Depths 0 to 999 are processed, so a chain of 1000 classes passes and a longer one, or a
        // cycle, fails here before anything is cached.
        if (depth == kMaxDepth) {
            QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        short hidden = 0;
        current->GetVisibility(1, hidden);
        if (hidden)
            break;
        Elements elements;
        current->ListElementsOfType(HQMDicANY, elements.list, 0);
        AddAttributeNames(elements.list, names);
        if (!flag)
            break;
        // A fresh pointer is used on each pass; when the class has no parent it stays empty, and
        // that ends the loop.
        HQMIDicRelationClass_var parent;
        current->GetParentRelationClass(parent.Out());
        current = parent;
    }
    byFlag->Insert(flag, names);
    oNames = names;
    return S_OK;
}
