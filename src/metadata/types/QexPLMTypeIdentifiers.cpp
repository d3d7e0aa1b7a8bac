// Type identifiers and classification: short identifiers (classification and name) or triplets (name,
// modeler, package), and the restricted mode in which base and abstract classes get none.
#include <havrel/QexPLMType.h>

#include <string>

#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMTypeIdModeGuard.h>
#include <havrel/QexPLMTypeLoadSettings.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexZazidirLevel.h>

namespace {

// Interfaces and extensions follow the same identifier rules, whereas IsExtension accepts
// HQMDicEXTENSION alone.
bool IsExtensionKind(HQMDicTYPE kind) {
    return kind == HQMDicINTERFACE || kind == HQMDicEXTENSION;
}

} // namespace

// Chooses the classification first, then the form of the identifier, under the type's current
// mode. S_OK does not promise an identifier: without a package or modeler name oTypeId is left as
// it came in. Callers therefore pass an identifier already set to a known value or test it for
// null.
HRESULT QexPLMType::_GetTypeIdFromGenericClass(HQMIDicGenericClass* dicClass, QexPLMTypeId& oTypeId) const {
    if (!dicClass)
        return E_FAIL;
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    const bool restricted = _TypeIdMode != QexPLMTypeIdMode_NoRestriction;
    const HQMDicTYPE kind = dicClass->GetType();
    QexPLMTypeId_Classification classification = kind == HQMDicRELATIONCLASS
                                                     ? QexPLMTypeId_ClassifRelationClass
                                                 : IsExtensionKind(kind) ? QexPLMTypeId_ClassifExtension
                                                                         : QexPLMTypeId_ClassifClass;
    // A core type of usPLMCoreInstance or usPLMCoreRepInstance makes the class a relation,
    // whatever its dictionary kind. Level three classes keep the classification of their kind.
    if (dicClass->HasCoreTypeName() == S_OK && dicClass->IsLevelThree() != S_OK) {
        QexUnicodeString core;
        dicClass->GetCoreTypeName(core);
        if (core.str() == cst.usPLMCoreInstance.str() || core.str() == cst.usPLMCoreRepInstance.str())
            classification = QexPLMTypeId_ClassifRelationClass;
    }

    QexUnicodeString name;
    // With this setting or at this level identifiers are always short, and neither package nor
    // modeler is read.
    if (QexPLMTypeLoadSettings::NoTriplette() || QexZazidirLevel::NewTyping()) {
        const HRESULT hr = dicClass->GetName(name);
        if (FAILED(hr))
            return hr;
        if (restricted) {
            // The base names are refused only for the matching kind: a relation class named like
            // sPLMEntity would still get its identifier.
            const bool baseClass = kind == HQMDicCLASS && (name.str() == cst.sPLMReference.str() ||
                                                           name.str() == cst.sPLMEntity.str());
            const bool baseRelation = kind == HQMDicRELATIONCLASS && name.str() == cst.sPLMInstance.str();
            const bool known = kind == HQMDicCLASS || IsExtensionKind(kind) || kind == HQMDicRELATIONCLASS;
            if (baseClass || baseRelation || !known)
                return E_FAIL;
        }
        oTypeId = QexPLMTypeId(classification, name.str());
        return S_OK;
    }

    // The query only confirms that an object of extension kind offers the extension interface. The
    // pointer is not used further down.
    if (IsExtensionKind(kind)) {
        HQMIDicExtension_var extension;
        if (FAILED(QexPLMDicQuery(dicClass, extension))) {
            QexAssertionFailed("***ERROR*** HQMDicINTERFACE || hqmDicType==HQMDicEXTENSION but QI on "
                               "HQMIDicExtension has failed.",
                               __FILE__, __LINE__);
            return E_FAIL;
        }
    }
    HQMIDicPackage_var package;
    QexUnicodeString modeler;
    if (FAILED(dicClass->GetPackage(package.Out())) || !package || FAILED(package->GetModelerName(modeler)))
        return S_OK;
    // Every class of the abstract modeler is refused in restricted mode, before its name is looked
    // at.
    if (restricted && modeler.str() == cst.usPLMABSTRACT.str())
        return E_FAIL;
    QexUnicodeString usage, packageName;
    package->GetUsage(usage);
    package->GetName(packageName);
    // The package is named only for the usages usCusto and usSpecialization. For other usages the
    // third part of the triplet is empty.
    const std::string packagePart =
        usage.str() == cst.usCusto.str() || usage.str() == cst.usSpecialization.str() ? packageName.str()
                                                                                      : "";
    dicClass->GetName(name);
    const std::string& n = name.str();
    // n is the class's own name, x the name that goes into a triplet. They differ for a class
    // outside the usCore usage: MyPart with core type Part gives n MyPart and x Part. Extensions
    // keep their own name in both.
    std::string x = n;
    if (!IsExtensionKind(kind) && usage.str() != cst.usCore.str()) {
        QexUnicodeString core;
        dicClass->GetCoreTypeName(core);
        x = core.str();
    }
    const std::string& m = modeler.str();
    const std::string& businessType = cst.sBusinessType.str();
    const std::string& relationType = cst.sRelationType.str();
    const std::string& erCore = cst.usERCoreModeler.str();
    const bool isClass = kind == HQMDicCLASS;
    const bool isRelation = kind == HQMDicRELATIONCLASS;
    const bool known = isClass || IsExtensionKind(kind) || isRelation;
    enum { Short, Triplet, None } form;
    // Without restriction a form is always found. Short serves where no triplet can be built or
    // none is wanted: no core name, a business or relation base type, an unknown kind, or the
    // usERCoreModeler modeler.
    if (!restricted) {
        if (x.empty() || (isClass && (n == businessType || x == businessType)) ||
            (isRelation && (n == relationType || x == relationType)) || !known)
            form = Short;
        else
            form = m == erCore ? Short : Triplet;
    } else if (x.empty()) {
        // A class without a core type name has nothing to put first in a triplet, so it is named
        // by its own name.
        form = Short;
    } else if (isClass && x != cst.sPLMReference.str() && x != cst.sPLMInstance.str() && n != businessType &&
               x != businessType && m != erCore) {
        form = Triplet;
    } else if (isRelation && x != cst.sPLMInstance.str() && n != relationType && x != relationType &&
               m != erCore) {
        form = Triplet;
    } else if (IsExtensionKind(kind) && m != erCore) {
        // The base names do not matter for an extension: outside usERCoreModeler it gets a
        // triplet.
        form = Triplet;
    } else {
        // Reached by what the triplet tests turned down. A class with x equal to sPLMReference,
        // outside usERCoreModeler and unrelated to the business or relation type, matches nothing
        // here and gets None, while without restriction it would get a triplet.
        const bool shortForm = (isClass && n == businessType) || x == businessType || IsExtensionKind(kind) ||
                               (isRelation && n == relationType) || x == relationType || m == erCore;
        form = shortForm ? Short : None;
    }
    switch (form) {
    case Short:
        // The short form carries n and the triplet x: MyPart from the example above is MyPart here
        // and Part in the triplet.
        oTypeId = QexPLMTypeId(classification, n);
        return S_OK;
    case Triplet:
        oTypeId = QexPLMTypeId(x, m, packagePart);
        return S_OK;
    case None:
        break;
    }
    return E_FAIL;
}

// Computes the identifier once and keeps it in _TypeId. A definition depth of 2 or more counts as
// complete; anything less is computed again at the next call.
HRESULT QexPLMType::GetTypeId(QexPLMTypeId* oTypeId) {
    if (!oTypeId)
        return E_INVALIDARG;
    if (_TypeId.GetDefinitionDepth() >= 2) {
        *oTypeId = _TypeId;
        return S_OK;
    }
    // Starts from what is already known, so a computation that writes nothing leaves that value in
    // place.
    QexPLMTypeId computed = _TypeId;
    {
        // Lifting the restriction gives base and abstract types an identifier too, and makes the
        // remembered value independent of the mode in force at the first call. The block ends the
        // guard before _TypeId is updated.
        QexPLMTypeIdModeGuard guard(_TypeIdMode, QexPLMTypeIdMode_NoRestriction);
        if (HQMIDicGenericClass* dicClass = GenericClass()) {
            // The result is not tested: the depth of computed decides below.
            _GetTypeIdFromGenericClass(dicClass, computed);
        } else if (_CacheInstance) {
            if (!CacheInstanceNameHolds())
                return E_UNEXPECTED;
            computed =
                QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, QexPLMDicCstDef::s().sCacheInstance.str());
        } else if (_DomainId) {
            computed = QexPLMTypeId(QexPLMTypeId_ClassifAny, _id.GetText().str());
        }
    }
    // The stored identifier is replaced only by a deeper one, so a weaker result cannot overwrite
    // it.
    if (computed.GetDefinitionDepth() > _TypeId.GetDefinitionDepth())
        _TypeId = computed;
    *oTypeId = computed;
    // *oTypeId has been written even when this returns E_FAIL, with the best identifier known so
    // far.
    return computed.GetDefinitionDepth() >= 2 ? S_OK : E_FAIL;
}

QexPLMTypeId QexPLMType::GetTypeId() {
    QexPLMTypeId id;
    return SUCCEEDED(GetTypeId(&id)) ? id : QexPLMTypeId_Null;
}

// Uses the mode in force on this type, unlike GetTypeId, so a base or abstract class may be
// refused with E_FAIL.
HRESULT QexPLMType::GetTypeIdFromClass(HQMIDicClass* dicClass, QexPLMTypeId* oTypeId) {
    if (!dicClass)
        return E_FAIL;
    if (!oTypeId)
        return E_INVALIDARG;
    return _GetTypeIdFromGenericClass(dicClass, *oTypeId);
}

HRESULT QexPLMType::GetTypeIdFromRelationClass(HQMIDicRelationClass* dicRelationClass,
                                               QexPLMTypeId* oTypeId) {
    if (!dicRelationClass)
        return E_FAIL;
    if (!oTypeId)
        return E_INVALIDARG;
    QexUnicodeString name;
    // Reading the name first makes a relation class whose name cannot be read fail with that
    // error. The triplet path of the conversion does not test its own GetName.
    const HRESULT hr = dicRelationClass->GetName(name);
    if (FAILED(hr))
        return hr;
    return _GetTypeIdFromGenericClass(dicRelationClass, *oTypeId);
}

// For callers that need identifiers of base and abstract classes too. The guard restores the mode
// after the conversion has returned.
HRESULT QexPLMType::_GetTypeIdFromGenericClassNORESTRICTION(HQMIDicGenericClass* dicClass,
                                                            QexPLMTypeId& oTypeId) {
    QexPLMTypeIdModeGuard guard(_TypeIdMode, QexPLMTypeIdMode_NoRestriction);
    return _GetTypeIdFromGenericClass(dicClass, oTypeId);
}

HRESULT QexPLMType::_GetTypeFromGenericClassNORESTRICTION(HQMIDicGenericClass* dicClass, QexPLMType*& oType) {
    if (!QEX_CHECK(dicClass && !oType))
        return E_INVALIDARG;
    QexPLMTypeId id;
    // The result is not tested: whether a type could be built is judged below from GetPLMType and
    // oType.
    _GetTypeIdFromGenericClassNORESTRICTION(dicClass, id);
    const HRESULT hr = QexPLMTypeH(id).GetPLMType(&oType);
    if (FAILED(hr) || !oType) {
        // The name is read and the text built only when traces are on.
        if (QexEktXmlTraces::IsActive()) {
            QexUnicodeString name;
            dicClass->GetName(name);
            const std::string text =
                "QexPLMType::ListIdentifierAttributes - Unable to build type: " + name.str();
            QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
        }
        return E_FAIL;
    }
    return S_OK;
}

// Derives the classification from the meta type, with connections, ports and table entries counted
// as classes. GetSuperType uses it to name the parent of a type.
QexPLMTypeId_Classification QexPLMType::GetClassification() {
    // A cache instance is classed as a relation without asking for its meta type, as long as its
    // name holds.
    if (_CacheInstance)
        return CacheInstanceNameHolds() ? QexPLMTypeId_ClassifRelationClass : QexPLMTypeId_ClassifNone;
    PLMMetaType metaType = UnknownMetaType;
    if (!QEX_CHECK(SUCCEEDED(GetMetaType(metaType))))
        return QexPLMTypeId_ClassifNone;
    switch (metaType) {
    case EntityType:
    case ConnectionOrPortType:
    case TableEntryType:
        return QexPLMTypeId_ClassifClass;
    case RelationType:
        return QexPLMTypeId_ClassifRelationClass;
    case ExtensionType:
        return QexPLMTypeId_ClassifExtension;
    case UnknownMetaType:
        break;
    }
    const std::string text = "***ERROR*** unknown type" + _id.GetText().str();
    QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
    return QexPLMTypeId_ClassifNone;
}
