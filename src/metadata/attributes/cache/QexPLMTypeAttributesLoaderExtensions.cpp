// What the loader does beyond one type's cache: making an extension's attributes part of its type's
// masks, the security-context switch of the provider, and whether caches may be cleaned up.
#include <havrel/QexPLMTypeAttributesLoader.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexSysLog.h>
#include <qex/QexTrace.h>
#include <qex/QexUloSR.h>

#include <havrel/QexIPLMMetaData.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMMaskHelpers.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeAttrCache.h>

namespace {

// Read once, at the first call, so a later change of the environment has no effect. Only the
// presence of the variable counts, not its value.
bool SortedNames() {
    static const bool theSorted = QexGetEnv("KIP_YKW_TMP") != nullptr;
    return theSorted;
}

const QexTrace& DicoTraces() {
    static const QexTrace theChannel("DicoTraces", "Traces QexPLMItfTrace", "STDERR", 1024);
    return theChannel;
}

std::string RepositoryText(QexIPLMProviderDesc* provider) {
    QexPLMRepositoryName repository;
    provider->GetRepository(repository);
    return repository.str();
}

} // namespace

// Finds the type that carries the extension's name, has its cache filled, then treats the masks
// one at a time: work out which attributes the cache lacks, create them in the dictionary mask,
// read them back as using-attribute masks and process these into the cache. After a failure
// half-way a new call can carry on, because the first step skips what the cache has and the second
// what the dictionary has.
HRESULT QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(HQMIDicExtension* iExtension) {
    if (!QEX_CHECK(iExtension))
        return E_UNEXPECTED;
    QexListValHQMIDicSimple_var simples;
    HRESULT hr = iExtension->ListSimpleAttributes(simples, 1);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUnicodeString name;
    hr = iExtension->GetName(name);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexPLMType* found = nullptr;
    const QexPLMTypeH handle(QexPLMTypeId(static_cast<QexPLMTypeId_Classification>(3), name.str()),
                             QexPLMRepositoryName::Null);
    if (FAILED(handle.GetPLMType(&found)) || !QEX_CHECK(found))
        return E_UNEXPECTED;
    QexUloSR<QexPLMType> type;
    // Attach takes over the reference that GetPLMType returned, so the early returns below release
    // it too.
    type.Attach(found);
    // When the cache is already valid this returns at once and creates no mask, so a mask of the
    // list can still be absent from the cache in the loop below.
    hr = BuildAttributes(type.Get(), AllMasks, 64);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // The type's cache changes: no question of another thread sees it half done.
    const QexPLMTypeAttrCache::Writing writing(type->_AttrCache);
    if (!QEX_CHECK(writing.Held()))
        return E_UNEXPECTED;
    const QexUloArray<int>& masks = QexPLMMaskHelpers::ListMask(type.Get());
    // These lists and arrays count from 1 up to and including Size().
    for (int i = 1; i <= masks.Size(); ++i) {
        const short mask = static_cast<short>(masks[i]);
        if (mask == 64 || mask == 128)
            continue;
        QexUloList<HQMIDicSimple> toAdd;
        hr = _ComputeListAttrToAddOnExt(type.Get(), mask, simples, toAdd);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // The dictionary comes before the cache: the using-attribute masks processed further down
        // are read back from the dictionary mask, so they must exist there first.
        hr = _ComputeUsingAttrMaskToAddOnExt(type.Get(), mask, toAdd);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Looked up only now, because the step above may have just put this mask into the cache.
        HQMIDicMask* dicMask = type->_AttrCache.FindMask(mask);
        if (!dicMask)
            continue;
        QexUloList<HQMIDicUsingAttributeMask> uams;
        hr = _RetrieveUsingAttrMaskToAddOnExt(dicMask, toAdd, uams);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        for (int u = 1; u <= uams.Size(); ++u) {
            HQMIDicUsingAttributeMask* uam = uams[u];
            if (!QEX_CHECK(uam))
                return E_UNEXPECTED;
            OrderMap orders;
            int order = 0;
            uam->GetOrder(order);
            // The order map is handed over only while the trace channel is active; otherwise the
            // processing gets null.
            hr = _ProcessAttribute(type.Get(), mask, uam, order, DicoTraces().IsActive() ? &orders : nullptr);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                return hr;
        }
    }
    return S_OK;
}

// Collects the simple attributes that the cache does not yet show in this mask. An attribute the
// type has in another mask only is still collected, since the test is on the bits of iMask. The
// vector keeps the sequence and the map leads from a name back to its attribute.
HRESULT QexPLMTypeAttributesLoader::_ComputeListAttrToAddOnExt(QexPLMType* iType, short iMask,
                                                               const QexListValHQMIDicSimple_var& iSimples,
                                                               QexUloList<HQMIDicSimple>& oToAdd) {
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    std::vector<QexString> names;
    std::map<std::string, HQMIDicSimple*> byName;
    for (int i = 1; i <= iSimples.Size(); ++i) {
        HQMIDicSimple* simple = iSimples[i].Get();
        if (!QEX_CHECK(simple && simple->GetType() == HQMDicSIMPLE))
            return E_UNEXPECTED;
        QexUnicodeString name;
        const HRESULT hr = simple->GetName(name);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Already an attribute of the type in this mask: nothing to add.
        if (const QexPLMAttributeInternal* record = iType->_QueryAttribute(QexUloKeyString(name));
            record && (record->InMask() & static_cast<unsigned short>(iMask)))
            continue;
        // Two attributes of the same name would share one map entry, so a duplicate ends the call
        // with an error before oToAdd is touched.
        if (!QEX_CHECK(byName.emplace(name.str(), simple).second))
            return E_UNEXPECTED;
        names.push_back(name.ToQexString());
    }
    // The sequence matters because order numbers are given out along it. With 4 as the first free
    // number, B then A get 4 and 5 as listed, while sorting gives A 4 and B 5.
    if (SortedNames())
        std::sort(names.begin(), names.end(),
                  [](const QexString& a, const QexString& b) { return _SortCUS(&a, &b) < 0; });
    for (const QexString& name : names) {
        // The key was taken from the Unicode name and is looked up with the QexString text, so a
        // name that does not come through that conversion unchanged ends in E_UNEXPECTED.
        const auto found = byName.find(name.str());
        if (!QEX_CHECK(found != byName.end()))
            return E_UNEXPECTED;
        oToAdd.Append(found->second);
    }
    return S_OK;
}

// Creates, in the dictionary mask of iMask, an attribute mask and a using-attribute mask for each
// listed attribute that is not there yet. It changes the dictionary and, at most, the cache's map
// of masks; the attribute records are left to the caller. The caller must hold the cache
// exclusively.
HRESULT QexPLMTypeAttributesLoader::_ComputeUsingAttrMaskToAddOnExt(QexPLMType* iType, short iMask,
                                                                    const QexUloList<HQMIDicSimple>& iToAdd) {
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    std::map<QexUnicodeString, HQMIDicMask*> byAlias;
    // AllMasks makes the preparation create the masks the class lacks, so the alias wanted below
    // can be found even if it did not exist before.
    HRESULT hr = _BuildMapMaskNameWithDicMask(iType, AllMasks, byAlias);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        QexPLMReleaseValues(byAlias);
        return hr;
    }
    // Masks created on the way enter the type's map, so that the attributes reach the cache.
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    if (!cache.FindMask(iMask)) {
        const auto found = byAlias.find(QexPLMMaskHelpers::GetMaskAliasFromPLMMask(iMask));
        if (found != byAlias.end())
            cache.InsertMask(iMask, found->second);
    }
    // The references of the alias map end here whether or not the mask was inserted; from now on
    // the mask is reached through the cache.
    QexPLMReleaseValues(byAlias);
    HQMIDicMask* dicMask = cache.FindMask(iMask);
    if (!QEX_CHECK(dicMask))
        return E_UNEXPECTED;
    int order = 0;
    // The result is already the first free number, not the largest one in use, so the first new
    // attribute takes it as it is.
    hr = _RetrieveMaxOrder(dicMask, order);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    UsingAttributeMasksByName built;
    hr = _RetrieveUsingAttrMaskAlreadyBuilt(dicMask, built);
    // Set up before the status is checked, because a read that fails half-way leaves entries in
    // the map whose references must be given back as well.
    struct Release {
        UsingAttributeMasksByName& map;
        ~Release() { QexPLMReleaseValues(map); }
    } release{built};
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= iToAdd.Size(); ++i) {
        HQMIDicSimple* simple = iToAdd[i];
        if (!QEX_CHECK(simple))
            return E_UNEXPECTED;
        QexUnicodeString name;
        hr = simple->GetName(name);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Already in the dictionary mask (an earlier run that stopped half-way): the next one.
        if (built.count(QexUloKeyString(name)))
            continue;
        HQMIDicVar<HQMIDicAttributeMask> attributeMask;
        hr = _CreateAttributeMask(dicMask, simple, attributeMask.Out());
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        HQMDicACCESSMODE access = 1;
        simple->GetAccessMode(access);
        if (!QEX_CHECK(access == 1 || access == 2))
            return E_UNEXPECTED;
        hr = CreateUsingAttributeMask(dicMask, attributeMask.Get(), order, 4);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Counts only what was created: starting at 8 with three attributes of which the second is
        // already built, the new ones get 8 and 9.
        ++order;
    }
    return S_OK;
}

// Turns the attributes to add into the using-attribute masks that now stand for them, by name and
// in the same sequence. It has to run after the creation step: an attribute without its
// using-attribute mask is an error here, not a skip. An empty list returns before the dictionary
// mask is read.
HRESULT
QexPLMTypeAttributesLoader::_RetrieveUsingAttrMaskToAddOnExt(HQMIDicMask* iMask,
                                                             const QexUloList<HQMIDicSimple>& iToAdd,
                                                             QexUloList<HQMIDicUsingAttributeMask>& oUams) {
    if (!QEX_CHECK(iMask))
        return E_UNEXPECTED;
    if (iToAdd.Size() == 0)
        return S_OK;
    UsingAttributeMasksByName built;
    HRESULT hr = _RetrieveUsingAttrMaskAlreadyBuilt(iMask, built);
    struct Release {
        UsingAttributeMasksByName& map;
        ~Release() { QexPLMReleaseValues(map); }
    } release{built};
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= iToAdd.Size(); ++i) {
        HQMIDicSimple* simple = iToAdd[i];
        if (!QEX_CHECK(simple))
            return E_UNEXPECTED;
        QexUnicodeString name;
        simple->GetName(name);
        const auto found = built.find(QexUloKeyString(name));
        if (!QEX_CHECK(found != built.end()))
            return E_UNEXPECTED;
        oUams.Append(found->second);
    }
    return S_OK;
}

// Three-way comparison by character code, cut down to -1, 0 or 1, so "B" sorts before "a" (66
// against 97). A null on either side counts as equal.
int QexPLMTypeAttributesLoader::_SortCUS(const QexString* iFirst, const QexString* iSecond) {
    if (!iFirst || !iSecond)
        return 0;
    const int c = iFirst->str().compare(iSecond->str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Needs an invalidated cache and refuses a valid one. S_OK does not prove that a switch took
// place: it is also the answer for a cache instance and when the number of connected providers for
// the repository is not exactly one.
HRESULT QexPLMTypeAttributesLoader::SwitchSecurityContext(QexPLMType* iType) {
    if (!QEX_CHECK(iType && !iType->IsValidAttrs()))
        return E_UNEXPECTED;
    if (iType->IsCacheInstance())
        return S_OK;
    // Checks all connected repositories, whereas the list further down is limited to one; an
    // unsuitable mix is refused before a provider is asked.
    HRESULT hr = _CheckSwitchOfSecurityContextSupported();
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexString package;
    hr = iType->GetPackageName(package);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloList<QexIPLMProviderDesc> providers;
    hr = QexPLMConnectionTools::ListOfConnectedProviderDesc(QexPLMRepositoryName("PLM1"), providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (providers.Size() != 1) {
        // Callers rely on S_OK here; nothing was switched, which is worth a word.
        QexEktXmlTraces::Write(
            "Switch of Security Context", "Warning", "ADP",
            ("QexPLMTypeAttributesLoader::SwitchSecurityContext: " + std::to_string(providers.Size()) +
             " providers connected for PLM1, none switched")
                .c_str());
        return S_OK;
    }
    QexIPLMProviderDesc* provider = providers[1];
    if (!QEX_CHECK(provider))
        return E_UNEXPECTED;
    void* found = nullptr;
    if (!QEX_CHECK(SUCCEEDED(provider->QueryInterface(IID_QexIPLMMetaData, &found)) && found))
        return E_UNEXPECTED;
    QexUloSR<QexIPLMMetaData> metaData;
    // The reference from QueryInterface passes to the holder, which releases it on both returns
    // below.
    metaData.Attach(static_cast<QexIPLMMetaData*>(found));
    hr = metaData->SwitchSecurityContext(iType);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}

// Compares the set of repository names, so several providers of one repository count once. PLM1
// twice passes, as do PLM1 with JUX and no provider at all; PLM1 with TST fails, and so does PLM1
// with JUX and TST.
HRESULT QexPLMTypeAttributesLoader::_CheckSwitchOfSecurityContextSupported() {
    QexUloList<QexIPLMProviderDesc> providers;
    const HRESULT hr =
        QexPLMConnectionTools::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    std::set<std::string> repositories;
    for (int i = 1; i <= providers.Size(); ++i) {
        if (!QEX_CHECK(providers[i]))
            return E_UNEXPECTED;
        repositories.insert(RepositoryText(providers[i]));
    }
    if (repositories.size() <= 1 || repositories == std::set<std::string>{"PLM1", "JUX"})
        return S_OK;
    const char* message =
        "***ERROR*** Switch of context is ONLY available if multiconnection is off or if you are "
        "connected to Q4 and JUX.";
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("SwitchSC", "Error", "ADP", message);
    QexSysLogAbend(message);
    return E_FAIL;
}

// The answer is 1 or 0 and is to be read only after a success status, since it starts at 1 and
// keeps that value when the provider list cannot be read.
HRESULT QexPLMTypeAttributesLoader::IsCleanUpOfCacheOfAttrsSupported(unsigned char& oSupported) {
    oSupported = 1;
    QexUloList<QexIPLMProviderDesc> providers;
    const HRESULT hr =
        QexPLMConnectionTools::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // No provider and several providers both mean no, with S_OK: this is an answer, not a failure.
    if (providers.Size() != 1) {
        oSupported = 0;
        return S_OK;
    }
    if (!QEX_CHECK(providers[1]))
        return E_UNEXPECTED;
    const std::string repository = RepositoryText(providers[1]);
    oSupported =
        repository == "PLM1" || repository == "PLMxT" || repository == "TST" || repository == "TSTN8";
    return S_OK;
}
