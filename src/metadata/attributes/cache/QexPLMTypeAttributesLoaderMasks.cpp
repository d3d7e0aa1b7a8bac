// Dictionary masks of a type: the map from mask numbers to the masks of the dictionary class or
// relation class, and what the preparation creates in the dictionary on the way.
#include <havrel/QexPLMTypeAttributesLoader.h>

#include <string>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/OzvDicEnvVarMgr.h>
#include <qex/QexCheck.h>
#include <qex/QexGetAppName.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexSysLog.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexIPLMMetaData.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMDictionaryToolkit.h>
#include <havrel/QexPLMMaskCstDef.h>
#include <havrel/QexPLMMaskHelpers.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeAttrCache.h>

namespace {

// Asks an element for another of its interfaces. A null element or an interface it does not have
// gives an empty holder instead of an error, so callers test the result; a found interface is
// released by the holder.
template <class I> HQMIDicVar<I> Ask(IUnknown* from) {
    HQMIDicVar<I> found;
    void* out = nullptr;
    if (from && SUCCEEDED(from->QueryInterface(I::InterfaceId(), &out)) && out)
        found.Attach(static_cast<I*>(out));
    return found;
}

// Releases the elements of a list on whichever return is taken. It refers to the list, so it is
// declared after it and is destroyed before it.
struct ReleaseList {
    HQMIDicList& list;
    ~ReleaseList() { HQMIDicReleaseList(list); }
};

// Decides two things below: whether a new mask is created by the class itself or through its
// package, and whether a mask that cannot be created is an error or quietly accepted.
bool ClassMaskMode() {
    return OzvDicEnvVarMgr::getInstance()->IsClassMaskMode();
}

// Types that never get "iscomposee", built once.
bool IsWithoutIsComposee(const QexUloKeyString& name) {
    static const QexUloKeyString theNames[] = {
        QexUloKeyString("PLMSGMigClass"), QexUloKeyString("PLMStreamDescriptor"),
        QexUloKeyString("HQMSemanticRelation"), QexUloKeyString("HQMPathElement")};
    for (const QexUloKeyString& n : theNames)
        if (n == name)
            return true;
    return false;
}

// A null name becomes an empty text, because a std::string must not be built from a null pointer.
// The name is asked for once and kept.
const std::string& ApplicationName() {
    static const std::string theName = [] {
        const char* name = QexGetAppName();
        return std::string(name ? name : "");
    }();
    return theName;
}

// The separator of new mask names in package mode.
const char* const kMaskNameSeparator = "_";

} // namespace

// Joins two views of the type's masks: the numbers from its mask list and the dictionary masks by
// alias. For each number it takes the alias, looks it up and enters the pair in the cache. The map
// by alias lives only for this call.
HRESULT QexPLMTypeAttributesLoader::_BuildMapMaskWithDicMask(QexPLMType* iType, int iMode) {
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    // The cache must hold no masks yet; filling on top of an earlier map is refused.
    if (!QEX_CHECK(!cache.HasMasks()))
        return E_INVALIDARG;
    std::map<QexUnicodeString, HQMIDicMask*> byAlias;
    HRESULT hr = _BuildMapMaskNameWithDicMask(iType, iMode, byAlias);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        QexPLMReleaseValues(byAlias);
        return hr;
    }
    const QexUloArray<int>& masks = QexPLMMaskHelpers::ListMask(iType);
    hr = S_OK;
    for (int i = 1; i <= masks.Size() && SUCCEEDED(hr); ++i) {
        const QexUnicodeString alias =
            QexPLMMaskHelpers::GetMaskAliasFromPLMMask(static_cast<short>(masks[i]));
        if (alias.IsEmpty())
            continue;
        const auto found = byAlias.find(alias);
        // A mask the dictionary does not have is no error. With iMode 0, for example, only DEFAULT
        // is created, and the other numbers are entered only if their masks already exist.
        if (found == byAlias.end())
            continue;
        // A refused insertion ends the loop through hr rather than by a return, so that the
        // references are still released below.
        if (!QEX_CHECK(cache.InsertMask(masks[i], found->second)))
            hr = E_UNEXPECTED;
    }
    QexPLMReleaseValues(byAlias);
    return hr;
}

// Prepares the masks of the dictionary class or relation class and then lists them; in this
// sequence the list can include those just created. The map holds one reference per entry for the
// caller, who gives them back with QexPLMReleaseValues.
HRESULT
QexPLMTypeAttributesLoader::_BuildMapMaskNameWithDicMask(QexPLMType* iType, int iMode,
                                                         std::map<QexUnicodeString, HQMIDicMask*>& oMasks) {
    if (!QEX_CHECK(iType && oMasks.empty()))
        return E_INVALIDARG;
    HQMIDicList listed;
    const ReleaseList release{listed};
    HRESULT hr = S_OK;
    if (iType->_DicClass) {
        hr = _PrepareDicMasks(iType, iType->_DicClass, iMode);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        hr = iType->_DicClass->ListMasks(listed);
    } else if (iType->_DicRelationClass) {
        hr = _PrepareDicMasks(iType, iType->_DicRelationClass, iMode);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        hr = iType->_DicRelationClass->ListMasks(listed);
    } else {
        // A cache instance may have neither class: it succeeds with an empty map. For another type
        // this is an error.
        if (iType->IsCacheInstance())
            return S_OK;
        QexSysLogAbend("***ERROR*** Invalid QexPLMType.");
        return E_FAIL;
    }
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= listed.Size(); ++i) {
        const auto mask = Ask<HQMIDicMask>(listed[i]);
        if (!QEX_CHECK(mask)) {
            QexPLMReleaseValues(oMasks);
            return E_UNEXPECTED;
        }
        QexUnicodeString alias;
        if (!QEX_CHECK(SUCCEEDED(mask->GetAlias(alias))))
            continue;
        // The first mask of an alias wins. Only a stored mask gets an extra reference, because the
        // holder gives back its own at the end of each round; a second mask of the same alias is
        // simply let go.
        if (oMasks.emplace(alias, mask.Get()).second)
            mask->AddRef();
    }
    return S_OK;
}

HRESULT QexPLMTypeAttributesLoader::_PrepareDicMasks(QexPLMType* iType, HQMIDicClass* iClass, int iMode) {
    return _PrepareDicMasks(iType, iClass, iMode, false);
}

HRESULT QexPLMTypeAttributesLoader::_PrepareDicMasks(QexPLMType* iType, HQMIDicRelationClass* iClass,
                                                     int iMode) {
    return _PrepareDicMasks(iType, iClass, iMode, true);
}

// Common part for classes and relation classes: asks the provider to build its masks, then finds
// or creates DEFAULT, completes it for two kinds of type, and in mode AllMasks goes on with the
// rest of the list.
HRESULT QexPLMTypeAttributesLoader::_PrepareDicMasks(QexPLMType* iType, HQMIDicGenericClass* iClass,
                                                     int iMode, bool) {
    if (!QEX_CHECK(iType))
        return E_INVALIDARG;
    // With another mode nothing is created and the provider is not asked either; the caller lists
    // what the dictionary has.
    if (iMode != DefaultMaskOnly && iMode != AllMasks)
        return S_OK;
    HRESULT hr = _BuildPnoMaskForPackage(iType);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    bool created = false;
    HQMIDicMask_var defaultMask;
    defaultMask.Attach(CreateMask(iClass, QexPLMMaskCstDef::s().DEFAULT, created));
    if (!defaultMask) {
        // Outside class-mask mode a missing DEFAULT is accepted: the preparation stops with S_OK
        // and the other masks are not tried.
        if (ClassMaskMode()) {
            QEX_CHECK(defaultMask);
            return E_UNEXPECTED;
        }
        return S_OK;
    }
    const QexPLMType::PLMMetaType metaType = iType->GetMetaType();
    if (metaType == QexPLMType::EntityType || metaType == QexPLMType::ConnectionOrPortType) {
        hr = _addReadOnlyIsComposee(iType, iClass, defaultMask.Get());
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    defaultMask.Reset();
    if (iMode == DefaultMaskOnly)
        return S_OK;
    // DEFAULT is left out of this list because it was dealt with above.
    const QexUloArray<int>& masks = QexPLMMaskHelpers::ListMaskLessDefault(iType);
    for (int i = 1; i <= masks.Size(); ++i) {
        HQMIDicMask_var mask;
        mask.Attach(CreateMask(
            iClass, QexPLMMaskHelpers::GetMaskAliasFromPLMMask(static_cast<short>(masks[i])), created));
        if (!mask) {
            if (ClassMaskMode()) {
                QEX_CHECK(mask);
                return E_UNEXPECTED;
            }
            // The first mask that cannot be created ends the loop without an error. If the second
            // of three fails, the first exists, the third is not tried, and the caller works with
            // what the dictionary lists.
            return S_OK;
        }
    }
    return S_OK;
}

// Adds the "iscomposee" attribute to the DEFAULT mask unless the mask already has it or the type
// is one of the excluded ones. The attribute is looked up through the dictionary class or relation
// class, then gets an attribute mask and a using-attribute mask like an extension's attributes.
HRESULT QexPLMTypeAttributesLoader::_addReadOnlyIsComposee(QexPLMType* iType, HQMIDicGenericClass* iClass,
                                                           HQMIDicMask* iDefault) {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    UsingAttributeMasksByName built;
    HRESULT hr = _RetrieveUsingAttrMaskAlreadyBuilt(iDefault, built);
    // Taken before the map is emptied on the next line. After a failed read the value may rest on
    // a partial map, but the status check returns before it is used.
    const bool present = built.count(cst.ksiscomposee) != 0;
    QexPLMReleaseValues(built);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (present)
        return S_OK;
    int order = 0;
    hr = _RetrieveMaxOrder(iDefault, order);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (IsWithoutIsComposee(iType->GetId(0)))
        return S_OK;
    QexPLMDictionaryToolkit toolkit;
    HQMIDicElement* found = nullptr;
    // The toolkit is called with the concrete kind of class, so the generic one is first asked
    // whether it is a class and otherwise taken as a relation class.
    if (const auto asClass = Ask<HQMIDicClass>(iClass))
        hr = toolkit.GetElement(asClass.Get(), cst.ksiscomposee, 1, found);
    else
        hr = toolkit.GetElement(Ask<HQMIDicRelationClass>(iClass).Get(), cst.ksiscomposee, 1, found);
    HQMIDicElement_var element;
    // The holder takes the element before the status is checked, so a reference returned along
    // with a failure is released too.
    element.Attach(found);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(element))
        return E_UNEXPECTED;
    const auto simple = Ask<HQMIDicSimple>(element.Get());
    if (!QEX_CHECK(simple))
        return E_UNEXPECTED;
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    hr = _CreateAttributeMask(iDefault, simple.Get(), attributeMask.Out());
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // The attribute goes behind those already there: with 7 as the largest order in the mask it
    // gets 8.
    hr = CreateUsingAttributeMask(iDefault, attributeMask.Get(), order, 2);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}

// Asks the connected provider to build the masks of the type's package. It does so only when the
// setting is on, in the asynchronous master, and not in the player application with mask building
// switched off; otherwise it returns S_OK without looking for a provider.
HRESULT QexPLMTypeAttributesLoader::_BuildPnoMaskForPackage(QexPLMType* iType) {
    if (!HavrelToolboxEnv::s().NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED)
        return S_OK;
    if (!QexIvdAsyncServices::IsAsyncMaster())
        return S_OK;
    const HavrelToolboxEnvPrivate& settings = HavrelToolboxEnvPrivate::s();
    if (ApplicationName() == settings.PlayerApplicationName.str() && settings.NOPLMX_NOMASKBUILD)
        return S_OK;
    const QexPLMRepositoryName repository(settings.QexPLMxTstCAPTURE ? "PLMxT" : "PLM1");
    QexUloList<QexIPLMProviderDesc> providers;
    HRESULT hr = QexPLMConnectionTools::ListOfConnectedProviderDesc(repository, providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Having no provider is normal and leaves the work to the steps that follow in the
    // preparation; more than one is an error, since the request goes to a single provider.
    if (providers.Size() == 0)
        return S_OK;
    if (!QEX_CHECK(providers.Size() == 1))
        return E_UNEXPECTED;
    QexIPLMProviderDesc* provider = providers[1];
    if (!QEX_CHECK(provider))
        return E_UNEXPECTED;
    void* found = nullptr;
    if (!QEX_CHECK(SUCCEEDED(provider->QueryInterface(IID_QexIPLMMetaData, &found)) && found))
        return E_UNEXPECTED;
    QexUloSR<QexIPLMMetaData> metaData;
    metaData.Attach(static_cast<QexIPLMMetaData*>(found));
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    QexString package;
    iType->GetPackageName(package);
    // The provider's answer does not change ours; a refusal is still worth a report.
    hr = metaData->BuildMaskForPackage(QexUnicodeString(package));
    QEX_CHECK(SUCCEEDED(hr));
    return S_OK;
}

// Looks for the mask first and creates it only when the look-up does not give one. DEFAULT is made
// by the class and then read back by its alias. Another mask is made by the class in class-mask
// mode, or else by the package, after which it gets its alias and is attached to the class. Detach
// hands the reference to the caller.
HQMIDicMask* QexPLMTypeAttributesLoader::CreateMask(HQMIDicGenericClass* iClass,
                                                    const QexUnicodeString& iAlias, bool& oCreated) {
    if (!QEX_CHECK(iClass && !iAlias.IsEmpty()))
        return nullptr;
    oCreated = false;
    HQMIDicMask_var mask;
    if (iAlias == QexPLMMaskCstDef::s().DEFAULT) {
        const HRESULT hr = iClass->GetMask(iAlias, mask.Out());
        if (hr == S_OK && mask)
            return mask.Detach();
        // Set before the creation is tried, so it is also true beside a null result; callers
        // should read it only together with a mask.
        oCreated = true;
        if (hr == S_FALSE && mask)
            return mask.Detach();
        if (FAILED(iClass->CreateDefaultMask())) {
            if (ClassMaskMode())
                QEX_CHECK(!"CreateDefaultMask");
            return nullptr;
        }
        if (!QEX_CHECK(SUCCEEDED(iClass->GetMask(iAlias, mask.Out()))))
            return nullptr;
        return mask.Detach();
    }
    if (iClass->GetMask(iAlias, mask.Out()) == S_OK && mask)
        return mask.Detach();
    oCreated = true;
    // Each new mask gets an identifier of its own, the 16 bytes of a fresh uuid.
    const QexUuid uuid;
    const QexDbBinary id(uuid.GetBytes().data(), 16);
    if (ClassMaskMode()) {
        const HRESULT hr = iClass->CreateMask(iAlias, mask.Out(), id);
        if (!QEX_CHECK(SUCCEEDED(hr) && mask))
            return nullptr;
        return mask.Detach();
    }
    QexUnicodeString className;
    HQMIDicVar<HQMIDicPackage> package;
    if (!QEX_CHECK(SUCCEEDED(iClass->GetName(className))) ||
        !QEX_CHECK(SUCCEEDED(iClass->GetPackage(package.Out())) && package))
        return nullptr;
    // The class name keeps masks of the same alias apart within one package: alias TREE gives
    // TREE_A for class A and TREE_B for class B.
    const QexUnicodeString name(iAlias.str() + kMaskNameSeparator + className.str());
    if (!QEX_CHECK(SUCCEEDED(package->CreateMask(name, id, mask.Out()))) || !mask)
        return nullptr;
    // The alias is needed as well as the name, because the look-ups in this code compare aliases:
    // a mask named TREE_A is found as TREE.
    if (!QEX_CHECK(SUCCEEDED(mask->SetAlias(iAlias))) || !QEX_CHECK(SUCCEEDED(mask->AttachToClass(iClass))))
        return nullptr;
    return mask.Detach();
}

HQMIDicMask* QexPLMTypeAttributesLoaderExposed::CreateMask(HQMIDicGenericClass* iClass,
                                                           const QexUnicodeString& iAlias, bool& oCreated) {
    return QexPLMTypeAttributesLoader::CreateMask(iClass, iAlias, oCreated);
}

// Puts an attribute mask into a mask as a visible, not mandatory entry at the given order. The
// order is taken as it comes, so the caller has to pass a free one, normally from
// _RetrieveMaxOrder.
HRESULT QexPLMTypeAttributesLoader::CreateUsingAttributeMask(HQMIDicMask* iMask,
                                                             HQMIDicAttributeMask* iAttributeMask, int iOrder,
                                                             HQMDicACCESSMODE iAccessMode) {
    if (!QEX_CHECK(iMask && iAttributeMask))
        return E_UNEXPECTED;
    HQMDicUsingAttributeMaskDef def;
    def.order = iOrder;
    def.visible = 1;
    def.mandatory = 0;
    def.accessMode = iAccessMode;
    const HRESULT hr = iMask->CreateUsingAttributeMask(iAttributeMask, def);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Turns a success without an attribute mask into E_UNEXPECTED, so after S_OK callers can use the
// result without a null test. The reference belongs to the caller.
HRESULT QexPLMTypeAttributesLoader::_CreateAttributeMask(HQMIDicMask* iMask, HQMIDicSimple* iSimple,
                                                         HQMIDicAttributeMask** oAttributeMask) {
    if (!QEX_CHECK(iMask && iSimple && oAttributeMask))
        return E_UNEXPECTED;
    const HRESULT hr = iMask->CreateAttributeMask(iSimple, oAttributeMask);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(*oAttributeMask))
        return E_UNEXPECTED;
    return S_OK;
}

// Gives the first free order, one above the largest in use: orders 3, 7 and 5 give 8, and an empty
// mask gives 1. On failure oMax stays 0.
HRESULT QexPLMTypeAttributesLoader::_RetrieveMaxOrder(HQMIDicMask* iMask, int& oMax) {
    oMax = 0;
    if (!QEX_CHECK(iMask))
        return E_UNEXPECTED;
    HQMIDicList listed;
    const ReleaseList release{listed};
    const HRESULT hr = iMask->ListUsingAttributeMasks(listed, 0);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    int largest = 0;
    for (int i = 1; i <= listed.Size(); ++i) {
        const auto uam = Ask<HQMIDicUsingAttributeMask>(listed[i]);
        if (!QEX_CHECK(uam))
            return E_UNEXPECTED;
        int order = 0;
        uam->GetOrder(order);
        if (order > largest)
            largest = order;
    }
    oMax = largest + 1;
    return S_OK;
}

// Maps attribute names to the using-attribute masks of a dictionary mask, going from each entry
// through its attribute mask to the attribute for the name. The map holds a reference per value. A
// failure can leave it partly filled, so callers release it whatever the status.
HRESULT QexPLMTypeAttributesLoader::_RetrieveUsingAttrMaskAlreadyBuilt(HQMIDicMask* iMask,
                                                                       UsingAttributeMasksByName& oMap) {
    if (!QEX_CHECK(iMask))
        return E_UNEXPECTED;
    HQMIDicList listed;
    const ReleaseList release{listed};
    HRESULT hr = iMask->ListUsingAttributeMasks(listed, 0);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= listed.Size(); ++i) {
        const auto uam = Ask<HQMIDicUsingAttributeMask>(listed[i]);
        if (!QEX_CHECK(uam))
            return E_UNEXPECTED;
        HQMIDicVar<HQMIDicAttributeMask> attributeMask;
        hr = uam->GetAttributeMask(attributeMask.Out());
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        HQMIDicElement_var attribute;
        if (attributeMask) {
            hr = attributeMask->GetAttribute(attribute.Out());
            if (!QEX_CHECK(SUCCEEDED(hr)))
                return hr;
        }
        // An entry without an attribute mask or without an attribute has no name to be stored
        // under, and fails the whole read.
        if (!QEX_CHECK(attribute))
            return E_UNEXPECTED;
        QexUnicodeString name;
        hr = attribute->GetName(name);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // The first entry of a name is kept; the added reference belongs to the map, as the holder
        // releases its own.
        if (oMap.emplace(QexUloKeyString(name), uam.Get()).second)
            uam->AddRef();
    }
    return S_OK;
}

// Follows the same path to the name for a single entry, but returns failures without a QEX_CHECK.
// An empty name counts as a failure, and oName is cleared first, so it never keeps an old text.
HRESULT QexPLMTypeAttributesLoader::_GetAttributeName(HQMIDicUsingAttributeMask* iUam, QexString& oName) {
    oName = QexString();
    if (!iUam)
        return E_INVALIDARG;
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    HQMIDicElement_var attribute;
    if (FAILED(iUam->GetAttributeMask(attributeMask.Out())) || !attributeMask ||
        FAILED(attributeMask->GetAttribute(attribute.Out())) || !attribute)
        return E_FAIL;
    QexUnicodeString name;
    if (FAILED(attribute->GetName(name)) || name.IsEmpty())
        return E_FAIL;
    oName = name.ToQexString();
    return S_OK;
}

// Finds a mask by comparing the alias of the number with those of the listed masks, and creates
// nothing. Entries that are no mask or whose alias cannot be read are passed over. Null means no
// match or a failed listing.
HQMIDicMask* QexPLMTypeAttributesLoader::_GetMask(HQMIDicGenericClass& iClass, short iMask) {
    HQMIDicList listed;
    const ReleaseList release{listed};
    if (!QEX_CHECK(SUCCEEDED(iClass.ListMasks(listed))))
        return nullptr;
    const QexUnicodeString wanted = QexPLMMaskHelpers::GetMaskAliasFromPLMMask(iMask);
    for (int i = 1; i <= listed.Size(); ++i) {
        const auto mask = Ask<HQMIDicMask>(listed[i]);
        QexUnicodeString alias;
        if (!mask || !QEX_CHECK(SUCCEEDED(mask->GetAlias(alias))))
            continue;
        if (alias == wanted) {
            // This reference is for the caller; the holder and the list both give back theirs on
            // return.
            mask->AddRef();
            return mask.Get();
        }
    }
    return nullptr;
}

// The listed elements are left to the caller, who releases them with HQMIDicReleaseList as the
// other methods do.
HRESULT QexPLMTypeAttributesLoader::_GetMaskList(HQMIDicGenericClass& iClass, HQMIDicList& oMasks) {
    return iClass.ListMasks(oMasks);
}
