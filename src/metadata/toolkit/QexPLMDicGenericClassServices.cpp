/*
 * Picks one dictionary class from the manager's candidates, or leaves the choice to the manager,
 * depending on an environment setting.
 */
#include <havrel/QexPLMDicGenericClassServices.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMTypeLevel.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexZazidirLevel.h>

HRESULT QexPLMDicGenericClassServices::GetGenericClassFromTypeId(HQMIDicMgr* manager,
                                                                 const QexUnicodeString& modeler,
                                                                 const QexUnicodeString& package,
                                                                 const QexUnicodeString& typeName,
                                                                 HQMIDicGenericClass*& oClass) {
    oClass = nullptr;
    if (!manager)
        return E_INVALIDARG;
    // The settings member is true while the variable is absent.
    if (!HavrelToolboxEnv::s().NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID)
        return manager->GetGenericClassFromTypeId(modeler, package, typeName, &oClass);
    HQMIDicList candidates;
    // A failed listing is treated as "no class found": the caller gets S_OK with a null class.
    if (FAILED(manager->GetListOfGenericClassFromTypeId(modeler, package, typeName, candidates)))
        return S_OK;
    HRESULT hr = S_OK;
    for (HQMIDicElement* candidate : candidates) {
        HQMIDicGenericClass_var dicClass;
        if (FAILED(QexPLMDicQuery(candidate, dicClass)))
            continue;
        if (!QexZazidirLevel::NewTyping() && QexPLMTypeLevel::IsPureV2Type(dicClass) == S_OK)
            continue;
        // A second acceptable candidate makes the choice ambiguous. With A and B both acceptable,
        // A is already in oClass when B arrives, so its reference is dropped, the manager decides,
        // and its result code becomes the return value.
        if (oClass) {
            oClass->Release();
            oClass = nullptr;
            hr = manager->GetGenericClassFromTypeId(modeler, package, typeName, &oClass);
            break;
        }
        // Detach moves the smart pointer's reference to oClass, so the class survives the release
        // of the candidate list below.
        oClass = dicClass.Detach();
    }
    HQMIDicReleaseList(candidates);
    return hr;
}

QexString QexPLMDicGenericClassServices::GetName(HQMIDicElement* element) {
    QexUnicodeString name;
    if (element)
        element->GetName(name);
    return name.ToQexString();
}
