// Attribute value types, stream and relation questions, and the semantic-relation vocabularies.
#include <havrel/QexPLMPrivateTypeServices.h>

#include <string>

#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMxDicCstDefTB.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicList.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexUloSR.h>

namespace {

std::string NameOf(QexPLMType* type) {
    return std::string(type->GetTypeId().GetName());
}

void Report(const std::string& text) {
    QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
}

// Any result other than S_OK, a failure included, reads as "not of that kind".
bool KindOfName(QexPLMType* type, const char* name) {
    return QexPLMTypeDescriptor(QexPLMTypeH(type)).IsKindOf(name) == S_OK;
}

// The enumerator names of the one enumeration of that name; false when it is not found exactly once.
bool EnumeratorNames(HQMIDicMgr* mgr, const char* name, QexListValQexString& out) {
    HQMIDicList elements;
    mgr->ListElementsByName(QexUnicodeString(name), 2, elements);
    bool found = false;
    if (elements.Size() == 1 && elements[1]) {
        void* itf = nullptr;
        if (SUCCEEDED(elements[1]->QueryInterface(IID_HQMIDicEnumeration, &itf)) && itf) {
            HQMIDicEnumeration_var enumeration;
            enumeration.Attach(static_cast<HQMIDicEnumeration*>(itf));
            QexListValQexUnicodeString names;
            if (SUCCEEDED(enumeration->ListEnumeratorNames(names))) {
                // An enumeration without names still counts as found, since success depends on the
                // listing call and not on the number of names.
                found = true;
                for (int i = 1; i <= names.Size(); ++i)
                    out.Append(QexString(names[i].str()));
            }
        }
    }
    HQMIDicReleaseList(elements);
    return found;
}

// The ten relation types that are never compositional, in the order tested.
constexpr const char* kNeverCompositional[] = {
    "Latest Version",
    "Active Version",
    "Model Build",
    "IPLMSampleClassRelationAggregate",
    "ComposedOfDomains",
    "PLMResourceSet2SubItem",
    "Managed Series",
    "PLMResourceSetComposition",
    "PLMResourceSetSubItem2CriterionValue",
    "Relation.Products",
};

} // namespace

// Looks for an attribute on the type first, then among the basic and additional basic attributes,
// and fails with a report when none of them knows the name.
HRESULT QexPLMPrivateTypeServices::GetAttributeType(QexPLMType* type, const QexString& name, AttrTypes& oType,
                                                    unsigned char& oMultiValued) {
    if (!type || name.str().empty())
        return E_INVALIDARG;
    QexPLMType::PLMMetaType metaType{};
    // The meta type is not used further on; a type that cannot tell it is turned away here.
    HRESULT hr = type->GetMetaType(metaType);
    if (FAILED(hr)) {
        Report("typename: " + NameOf(type));
        return hr;
    }
    const QexUloKeyString key(name.str());
    QexPLMAttribute* attribute = nullptr;
    if (type->GetAttribute(64, key, attribute) == S_OK && attribute) {
        QexUloSR<QexPLMAttribute> held;
        held.Attach(attribute);
        oType = static_cast<AttrTypes>(20);
        oMultiValued = 0;
        hr = held->GetAttributeType(oType);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        oMultiValued = held->IsMultiValuated() == S_OK ? 1 : 0;
        return S_OK;
    }
    // An attribute delivered with a result other than S_OK still has to be released before the
    // basic attributes are tried.
    if (attribute)
        attribute->Release();
    QexIPLMBasicAttributes& tools = QexPLMxDicCstDefTB::GetToolsFactory();
    const bool basic = tools.IsBasicAttribute(type, key);
    if (basic || tools.IsAdditionalBasicAttribute(type, key)) {
        const std::string& n = name.str();
        // These four names are answered directly as type 0 and single-valued, without asking for
        // their details. This holds for basic attributes only; an additional one of the same name
        // takes the general path below.
        if (basic && (n == "physicalid" || n == "logicalid" || n == "majorid" || n == "type")) {
            oType = static_cast<AttrTypes>(0);
            oMultiValued = 0;
            return S_OK;
        }
        QexUloKind kind = static_cast<QexUloKind>(11);
        unsigned char multi = 0;
        // The call requires these two flags, but nothing here uses them.
        unsigned char first = 0;
        unsigned char second = 0;
        hr = basic ? tools.GetBasicAttributeInfo(type, key, kind, multi, first, second)
                   : tools.GetAdditionalBasicAttributeInfo(type, key, kind, multi, first, second);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        hr = QexPLMAttributeTypeHelpersPrivate::Convert(kind, oType);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        oMultiValued = multi;
        return S_OK;
    }
    Report("***ERROR*** unknown attribute on type: " + NameOf(type) + " and on attribute " + name.str());
    return E_FAIL;
}

// Relations never qualify, and types whose core type is not PLMCoreReference always do. A core
// reference needs both the environment setting and a "CarryStreams" property, possibly inherited,
// that says so.
bool QexPLMPrivateTypeServices::HasSD(QexPLMType& type) {
    if (type.GetMetaType() == QexPLMType::RelationType)
        return false;
    if (type.GetCoreType() != PLMCoreReference)
        return true;
    if (!HavrelToolboxEnvPrivate::s().PLM_SD_ON_PLMCoreReference)
        return false;
    QexUnicodeString value;
    if (FAILED(type.GetPropertyValueWithInheritance(QexUnicodeString("CarryStreams"), value)))
        return false;
    // The match is exact, so "yes" in lower case counts as no.
    return value.str() == "Yes" || value.str() == "One_At_Least";
}

// Requires the nature "Aggregation", own or inherited. The list of excluded names is consulted
// only when IsERType answers S_OK; any other aggregation is compositional at once.
bool QexPLMPrivateTypeServices::IsCompositionalRel(QexPLMType* type) {
    if (!QEX_CHECK(type && type->GetMetaType() == QexPLMType::RelationType))
        return false;
    QexUnicodeString nature;
    if (FAILED(type->GetPropertyValueWithInheritance(QexUnicodeString("RelationNature"), nature)) ||
        nature.str() != "Aggregation")
        return false;
    if (type->IsERType() != S_OK)
        return true;
    for (const char* name : kNeverCompositional)
        if (KindOfName(type, name))
            return false;
    return true;
}

bool QexPLMPrivateTypeServices::IsCompositionalRel(const QexPLMTypeH& handle) {
    QexPLMType* type = nullptr;
    // A type can be filled in even when the call failed, hence the release on the error path.
    if (!QEX_CHECK(SUCCEEDED(handle.GetPLMType(&type)) && type)) {
        if (type)
            type->Release();
        return false;
    }
    QexUloSR<QexPLMType> held;
    // Takes over the reference GetPLMType returned and keeps the type alive during the question.
    held.Attach(type);
    return IsCompositionalRel(type);
}

unsigned char QexPLMPrivateTypeServices::IsSRFound(QexPLMType* type) {
    if (!QEX_CHECK(type))
        return 0;
    // The first kind-of match decides, in this order.
    static constexpr struct {
        const char* name;
        unsigned char found;
    } order[] = {
        {"PLMCoreReference", 0},   {"PLMCoreRepReference", 1}, {"PLMCoreInstance", 1},
        {"PLMCoreRepInstance", 0}, {"PLMConnection", 1},       {"PLMPort", 1},
        {"BusinessType", 0},
    };
    // The order matters for a type that matches several names: one that is both a PLMPort and a
    // BusinessType gives 1, since PLMPort comes first. A type that matches none gives 0.
    for (const auto& entry : order)
        if (KindOfName(type, entry.name))
            return entry.found;
    return 0;
}

// Delivers both vocabularies or neither: if one enumeration is not found, both lists are emptied,
// including anything the caller had put in them. Without a manager they are left as they were.
HRESULT QexPLMPrivateTypeServices::GetListOfCategoryAndRole(QexListValQexString& oCategories,
                                                            QexListValQexString& oRoles) {
    HQMIDicMgr_var mgr;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || !mgr)
        return E_FAIL;
    const bool roles = EnumeratorNames(mgr.Get(), "C_RoleEnum", oRoles);
    const bool categories = EnumeratorNames(mgr.Get(), "C_SemanticsEnum", oCategories);
    if (!roles || !categories) {
        oRoles.RemoveAll();
        oCategories.RemoveAll();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT QexPLMPrivateTypeServices::GetListOfCategoryAndRole(QexUloArray<QexString>& oCategories,
                                                            QexUloArray<QexString>& oRoles) {
    QexListValQexString categories;
    QexListValQexString roles;
    // The local lists are empty after a failure, so the arrays then gain nothing. On success the
    // names are appended after what the arrays already hold.
    const HRESULT hr = GetListOfCategoryAndRole(categories, roles);
    for (int i = 1; i <= categories.Size(); ++i)
        oCategories.Append(categories[i]);
    for (int i = 1; i <= roles.Size(); ++i)
        oRoles.Append(roles[i]);
    return hr;
}
