/*
 * Reads the level of a class from its dictionary package and the level of an extension from the
 * extension itself, and combines the two to tell which types belong to the new typing only. The
 * test exists twice: one overload asks a loaded type for its levels, the other works on a bare
 * dictionary class and first finds its family by walking up the parents. The functions are static
 * and keep no state. The level functions set a default before looking further, so S_OK can come
 * with an unknown or lowest level.
 */
#include <havrel/QexPLMTypeLevel.h>

#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeLoadSettings.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexCheck.h>

namespace {

using D = PLMDictionaryDefinitions;

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;

} // namespace

HRESULT QexPLMTypeLevel::GetTypeLevel(HQMIDicGenericClass* dicClass, D::PLMTypeLevel& oLevel) {
    if (!dicClass)
        return E_FAIL;
    // Set before the extension test, so an extension also leaves with a defined level. For a null
    // class oLevel is not touched.
    oLevel = D::PLMTypeLevel_Unknown;
    if (dicClass->GetType() == HQMDicEXTENSION)
        return S_FALSE;
    HQMIDicPackage_var package;
    if (FAILED(dicClass->GetPackage(package.Out())) || !package)
        return S_OK;
    QexUnicodeString level;
    package->GetLevel(level);
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    if (level.str() == cst.usCusto.str())
        oLevel = D::PLMTypeLevel_Custo;
    else if (level.str() == cst.usSpecialization.str())
        oLevel = D::PLMTypeLevel_Specialization;
    else if (level.str() == "Top")
        oLevel = dicClass->IsLevelTwo() == S_OK ? D::PLMTypeLevel_Two : D::PLMTypeLevel_Top;
    // Another level text, or an empty one, ends here as S_OK with PLMTypeLevel_Unknown.
    return S_OK;
}

HRESULT QexPLMTypeLevel::GetExtensionLevel(HQMIDicGenericClass* dicClass, D::PLMExtensionLevel& oLevel) {
    if (!dicClass)
        return E_FAIL;
    oLevel = D::PLMExtensionLevel_One;
    if (dicClass->GetType() != HQMDicEXTENSION)
        return S_FALSE;
    HQMIDicExtension_var extension;
    if (FAILED(QexPLMDicQuery(dicClass, extension)))
        return S_OK;
    // The first match wins, so the order matters: an extension that answers yes to both
    // IsLevelThree and IsLevelTwo is level three.
    if (extension->IsLevelFour() == S_OK)
        oLevel = D::PLMExtensionLevel_Four;
    else if (extension->IsLevelFive() == S_OK)
        oLevel = D::PLMExtensionLevel_Five;
    else if (dicClass->IsLevelThree() == S_OK)
        oLevel = D::PLMExtensionLevel_Three;
    else if (dicClass->IsLevelTwo() == S_OK)
        oLevel = D::PLMExtensionLevel_Two;
    return S_OK;
}

HRESULT QexPLMTypeLevel::IsPureV2Type(QexPLMType* type) {
    if (!type)
        return E_FAIL;
    const HRESULT er = type->IsERType();
    if (FAILED(er))
        return er;
    if (er == S_OK)
        return S_FALSE;
    // Both start values lead to S_FALSE. The two results below are not tested, so a level that is
    // not written counts as not new typing.
    D::PLMTypeLevel level = D::PLMTypeLevel_Custo;
    D::PLMExtensionLevel extensionLevel = D::PLMExtensionLevel_One;
    type->GetTypeLevel(level);
    type->GetExtensionLevel(extensionLevel);
    if (level == D::PLMTypeLevel_Two || level == D::PLMTypeLevel_Specialization)
        return S_OK;
    // An extension has no type level of its own, so this line decides for it: level three gives
    // S_OK, level one S_FALSE.
    return extensionLevel != D::PLMExtensionLevel_One ? S_OK : S_FALSE;
}

// Works by family: classes under usPLMInstance are judged by type level alone, those under
// usPLMEntity by type level or extension level, and others give S_FALSE.
HRESULT QexPLMTypeLevel::IsPureV2Type(HQMIDicGenericClass* dicClass) {
    if (!dicClass)
        return E_FAIL;
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    bool kind = false;
    // _IsKindOf clears kind on entry, so the same variable can serve the second family test.
    if (FAILED(_IsKindOf(dicClass, cst.usPLMInstance, kind)))
        return E_FAIL;
    if (kind) {
        D::PLMTypeLevel level = D::PLMTypeLevel_Custo;
        GetTypeLevel(dicClass, level);
        return level == D::PLMTypeLevel_Two || level == D::PLMTypeLevel_Specialization ? S_OK : S_FALSE;
    }
    if (SUCCEEDED(_IsKindOf(dicClass, cst.usPLMEntity, kind)) && kind) {
        D::PLMTypeLevel level = D::PLMTypeLevel_Custo;
        D::PLMExtensionLevel extensionLevel = D::PLMExtensionLevel_One;
        // For an extension GetTypeLevel returns S_FALSE, which still counts as success, so its
        // extension level is read and decides below.
        if (SUCCEEDED(GetTypeLevel(dicClass, level)))
            GetExtensionLevel(dicClass, extensionLevel);
        if (level == D::PLMTypeLevel_Two)
            return S_OK;
        return level == D::PLMTypeLevel_Specialization || extensionLevel != D::PLMExtensionLevel_One
                   ? S_OK
                   : S_FALSE;
    }
    return S_FALSE;
}

HRESULT QexPLMTypeLevel::_IsExtension(HQMIDicGenericClass* dicClass) {
    if (!dicClass)
        return E_FAIL;
    return dicClass->GetType() == HQMDicEXTENSION ? S_OK : S_FALSE;
}

// Climbs from the class itself through its parents, so a class is a kind of its own name. The
// answer is in out: S_OK alone means only that the walk was completed.
HRESULT QexPLMTypeLevel::_IsKindOf(HQMIDicGenericClass* dicClass, const QexUnicodeString& name, bool& out) {
    out = false;
    if (!dicClass)
        return E_INVALIDARG;
    HQMIDicMgr_var manager;
    if (FAILED(GetHQMIDicMgr(manager.Out())) || !manager)
        return E_FAIL;
    HQMIDicGenericClass_var target;
    // Fails only when there is an error and no target. Without an error a missing target lets the
    // walk run, and out stays false.
    if (FAILED(manager->GetGenericClass(name, target.Out(), 0)) && !target)
        return E_FAIL;
    const bool byImpl = QexPLMTypeLoadSettings::DisableTiechain();
    HQMIDicGenericClass_var current(dicClass);
    for (int depth = 0; current; ++depth) {
        // Classes at depths 0 to 999 are compared. A 1000th parent is taken as a cycle and gives
        // E_UNEXPECTED.
        if (depth == kMaxDepth) {
            QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        // With the tie chain disabled the implementations behind the two handles are compared, as
        // AncestorKey does for the ancestor table.
        const bool same = byImpl ? (target && current->GetImpl() == target->GetImpl()) : current == target;
        if (same) {
            out = true;
            break;
        }
        HQMIDicGenericClass_var parent;
        current->GetParent(parent.Out());
        current = parent;
    }
    return S_OK;
}
