#pragma once
// Fills the attribute cache of a type from the metadata dictionary, once per type: it maps every mask
// number of the type to a mask of the dictionary class or relation class behind it (creating what is
// missing), then walks the using-attribute masks of each dictionary mask and adds or completes one
// shared record per attribute. Also the dictionary's mask and using-attribute mask creation, the
// enrichment of an extension's masks, and the security-context switch.
//
// Every operation that changes a cache holds it exclusively (QexPLMTypeAttrCache::Writing).
#include <map>
#include <unordered_map>

#include <havrel/HavrelApi.h>
#include <qex/HQMDicDefinitions.h>
#include <qex/HQMIDicList.h>
#include <qex/QexListVal.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class HQMIDicAttributeMask;
class HQMIDicClass;
class HQMIDicExtension;
class HQMIDicGenericClass;
class HQMIDicMask;
class HQMIDicRelationClass;
class HQMIDicSimple;
class HQMIDicUsingAttributeMask;
class QexPLMAttribute;
class QexPLMType;
class QexString;

class HAVREL_API QexPLMTypeAttributesLoader {
public:
    // Which missing dictionary masks the preparation creates: 0 only DEFAULT, 1 every mask of the
    // type's list, any other value none.
    enum eListOfMaskToBuild : int { DefaultMaskOnly = 0, AllMasks = 1 };

    QexPLMTypeAttributesLoader() = delete;

    // Fills the type's cache for every mask (the mask only has to be non-zero); S_OK at once when
    // it is valid.
    static HRESULT BuildAttributes(QexPLMType* iType, int iMode, short iMask);

    // The mask of that alias of the class, created when missing; one reference for the caller, or
    // null. oCreated tells whether it was created.
    static HQMIDicMask* CreateMask(HQMIDicGenericClass* iClass, const QexUnicodeString& iAlias,
                                   bool& oCreated);
    static HRESULT CreateUsingAttributeMask(HQMIDicMask* iMask, HQMIDicAttributeMask* iAttributeMask,
                                            int iOrder, HQMDicACCESSMODE iAccessMode);

    // Makes the simple attributes of the extension part of every mask of its type but DEFAULT and
    // TREE, in the dictionary and in the cache.
    static HRESULT EnrichExtensionWithAttributes(HQMIDicExtension* iExtension);
    // Asks the single provider connected for "PLM1" to switch the security context of a type whose
    // cache the caller has invalidated.
    static HRESULT SwitchSecurityContext(QexPLMType* iType);
    static HRESULT IsCleanUpOfCacheOfAttrsSupported(unsigned char& oSupported);

private:
    friend class QexPLMType;
    friend struct QexPLMTypeAttributesLoaderPeer; // tests

    using OrderMap = std::map<int, QexString>;
    // Looked up by name only: hashed, so that a mask of many attributes is read in linear time.
    using UsingAttributeMasksByName = std::unordered_map<QexUloKeyString, HQMIDicUsingAttributeMask*>;

    static HRESULT _buildAttributes(QexPLMType* iType, int iMode, short iMask);
    // Runs the answer over a filled cache, as one whole state: under the shared hold when the cache is
    // valid, else under the exclusive hold right after filling it (QexPLMTypeAttributesLoaderAnswer.h).
    template <class Answer>
    static HRESULT _withBuiltCache(QexPLMType* iType, int iMode, short iMask, Answer&& iAnswer);
    // The type's look-up of one attribute by its name key or its text (QexPLMTypeAttributesLoaderAnswer.h).
    template <class Name>
    static HRESULT _getAttribute(QexPLMType* iType, short iMask, const Name& iName,
                                 QexPLMAttribute*& oAttribute);
    static HRESULT _ProcessAttributes(QexPLMType* iType, HQMIDicMask* iMask);
    static HRESULT _ProcessAttribute(QexPLMType* iType, short iBits, HQMIDicUsingAttributeMask* iUam,
                                     int iOrder, OrderMap* ioOrders);
    static HRESULT _ProcessAttribute(QexPLMType* iType, short iBits, HQMIDicUsingAttributeMask* iUam,
                                     OrderMap* ioOrders);
    static void _CheckIfSameOrderAlreadyUsed(OrderMap* ioOrders, QexPLMType* iType, short iBits,
                                             HQMIDicUsingAttributeMask* iUam);

    // Dictionary masks of a type.
    static HRESULT _BuildMapMaskWithDicMask(QexPLMType* iType, int iMode);
    static HRESULT _BuildMapMaskNameWithDicMask(QexPLMType* iType, int iMode,
                                                std::map<QexUnicodeString, HQMIDicMask*>& oMasks);
    static HRESULT _PrepareDicMasks(QexPLMType* iType, HQMIDicClass* iClass, int iMode);
    static HRESULT _PrepareDicMasks(QexPLMType* iType, HQMIDicRelationClass* iClass, int iMode);
    static HRESULT _PrepareDicMasks(QexPLMType* iType, HQMIDicGenericClass* iClass, int iMode,
                                    bool iRelation);
    static HRESULT _addReadOnlyIsComposee(QexPLMType* iType, HQMIDicGenericClass* iClass,
                                          HQMIDicMask* iDefault);
    static HRESULT _CreateAttributeMask(HQMIDicMask* iMask, HQMIDicSimple* iSimple,
                                        HQMIDicAttributeMask** oAttributeMask);
    static HRESULT _RetrieveMaxOrder(HQMIDicMask* iMask, int& oMax);
    static HRESULT _RetrieveUsingAttrMaskAlreadyBuilt(HQMIDicMask* iMask, UsingAttributeMasksByName& oMap);
    static HRESULT _GetAttributeName(HQMIDicUsingAttributeMask* iUam, QexString& oName);
    static HQMIDicMask* _GetMask(HQMIDicGenericClass& iClass, short iMask);
    static HRESULT _BuildPnoMaskForPackage(QexPLMType* iType);
    static HRESULT _GetMaskList(HQMIDicGenericClass& iClass, HQMIDicList& oMasks);

    // Extensions and the security context.
    static HRESULT _CheckSwitchOfSecurityContextSupported();
    static HRESULT _ComputeListAttrToAddOnExt(QexPLMType* iType, short iMask,
                                              const QexListValHQMIDicSimple_var& iSimples,
                                              QexUloList<HQMIDicSimple>& oToAdd);
    static HRESULT _ComputeUsingAttrMaskToAddOnExt(QexPLMType* iType, short iMask,
                                                   const QexUloList<HQMIDicSimple>& iToAdd);
    static HRESULT _RetrieveUsingAttrMaskToAddOnExt(HQMIDicMask* iMask,
                                                    const QexUloList<HQMIDicSimple>& iToAdd,
                                                    QexUloList<HQMIDicUsingAttributeMask>& oUams);
    static int _SortCUS(const QexString* iFirst, const QexString* iSecond);
};

// The mask creation, for the client's other libraries.
class HAVREL_API QexPLMTypeAttributesLoaderExposed {
public:
    QexPLMTypeAttributesLoaderExposed() = delete;
    static HQMIDicMask* CreateMask(HQMIDicGenericClass* iClass, const QexUnicodeString& iAlias,
                                   bool& oCreated);
};

// Releases the values of a map of dictionary elements.
template <class Map> void QexPLMReleaseValues(Map& map) {
    for (auto& [key, value] : map)
        if (value)
            value->Release();
    map.clear();
}
