// Core type, meta type, natures, levels and dictionary properties of a type.
#include <havrel/QexPLMType.h>

#include <string>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMTypeLevel.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexVnuPropertiesKeysPrivate.h>
#include <qex/QexZazidirLevel.h>

namespace {

using D = PLMDictionaryDefinitions;

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;

// Connections and ports are not instance cores; the natures and the meta type treat them
// separately.
bool IsInstanceCore(QexPLMCoreType core) {
    return core == PLMCoreInstance || core == PLMCoreRepInstance;
}

} // namespace

// Wraps the name in a type handle so that the ancestry test of IsKindOf can run against a type
// known only by classification and name.
HRESULT QexPLMType::KindOfName(QexPLMTypeId_Classification classification, std::string_view name) {
    return IsKindOf(QexPLMTypeH(QexPLMTypeId(classification, name)));
}

// The answer is computed on the first call and kept in _CoreType. An exact name match is tried
// first, then the ancestry. S_OK does not prove that there is a core type: a cache instance
// succeeds with PLMCoreTypeNone, so a caller that needs a core must also test the value.
HRESULT QexPLMType::GetCoreType(QexPLMCoreType* oCoreType) {
    if (!oCoreType)
        return E_INVALIDARG;
    *oCoreType = PLMCoreTypeNone;
    if (!_CoreTypeDone) {
        _CoreTypeDone = true;
        if (_CacheInstance) {
            if (!CacheInstanceNameHolds())
                return E_UNEXPECTED;
        } else {
            struct Core {
                QexPLMTypeId_Classification classification;
                std::string_view name;
                QexPLMCoreType core;
            };
            // The order matters for the ancestry search below, where the first matching row wins.
            const Core cores[] = {
                {QexPLMTypeId_ClassifClass, QexPLMTypeId::PLMCoreReference, PLMCoreReference},
                {QexPLMTypeId_ClassifRelationClass, QexPLMTypeId::PLMCoreInstance, PLMCoreInstance},
                {QexPLMTypeId_ClassifClass, QexPLMTypeId::PLMCoreRepReference, PLMCoreRepReference},
                {QexPLMTypeId_ClassifRelationClass, QexPLMTypeId::PLMCoreRepInstance, PLMCoreRepInstance},
                {QexPLMTypeId_ClassifClass, QexPLMTypeId::PLMConnection, PLMConnection},
                {QexPLMTypeId_ClassifClass, QexPLMTypeId::PLMPort, PLMPort},
            };
            const std::string& name = _id.GetText().str();
            // A core type itself is recognised by its name alone, which spares it the ancestry
            // test.
            for (const Core& c : cores)
                if (name == c.name)
                    _CoreType = c.core;
            // Runs only when no name matched, and stops at the first hit because _CoreType is part
            // of the loop condition. A type derived from PLMPort fails the first five rows and
            // gets PLMPort from the sixth.
            for (const Core* c = cores; _CoreType == PLMCoreTypeNone && c != std::end(cores); ++c)
                if (KindOfName(c->classification, c->name) == S_OK)
                    _CoreType = c->core;
        }
    }
    *oCoreType = _CoreType;
    if (_CoreType != PLMCoreTypeNone)
        return S_OK;
    // Without a core type, a dictionary type fails while a cache instance still succeeds.
    // IsERType, IsIRPCType and BasicsName rely on this result and not on the value.
    return _CacheInstance ? S_OK : E_FAIL;
}

// Folds a failure into PLMCoreTypeNone, so this form cannot tell a failed lookup from a cache
// instance without a core type.
QexPLMCoreType QexPLMType::GetCoreType() {
    QexPLMCoreType core = PLMCoreTypeNone;
    return SUCCEEDED(GetCoreType(&core)) ? core : PLMCoreTypeNone;
}

// The tests run from the most specific to the most general: extension, relation class, cache
// instance, and last the types that need their identifier or core type examined. An extension is
// therefore reported as such even if a later test would also match.
HRESULT QexPLMType::GetMetaType(PLMMetaType& oMetaType) {
    if (!_MetaTypeDone) {
        // A failed computation is not repeated.
        _MetaTypeDone = true;
        if (IsExtension() == S_OK) {
            _MetaType = ExtensionType;
        } else if (_DicRelationClass) {
            _MetaType = RelationType;
        } else if (_CacheInstance) {
            if (!CacheInstanceNameHolds())
                return E_UNEXPECTED;
            _MetaType = RelationType;
        } else {
            // The two table entries are recognised by identifier before the core type is asked
            // for. A type without a core type stays an EntityType, as do the reference cores,
            // which match none of the branches.
            const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
            PLMMetaType metaType = EntityType;
            QexPLMCoreType core = PLMCoreTypeNone;
            if (_id == cst.ksWspTableEntry || _id == cst.ksHistoryEntry)
                metaType = TableEntryType;
            else if (FAILED(GetCoreType(&core)))
                metaType = EntityType;
            else if (IsInstanceCore(core))
                metaType = RelationType;
            else if (core == PLMConnection || core == PLMPort)
                metaType = ConnectionOrPortType;
            _MetaType = metaType;
        }
    }
    oMetaType = _MetaType;
    return S_OK;
}

// UnknownMetaType stands for a failure here.
QexPLMType::PLMMetaType QexPLMType::GetMetaType() {
    PLMMetaType metaType = UnknownMetaType;
    return SUCCEEDED(GetMetaType(metaType)) ? metaType : UnknownMetaType;
}

// S_OK needs three things: no core type, an entity or relation meta type, and an identifier other
// than the root types PLMReference, PLMEntity and PLMInstance. For example, a relation type
// outside the core instances makes GetCoreType fail, gets RelationType and answers S_OK unless it
// is PLMInstance itself. A cache instance answers S_FALSE, since GetCoreType succeeds for it.
HRESULT QexPLMType::IsERType() const {
    // The answers fill the type's caches: logically constant.
    QexPLMType* self = const_cast<QexPLMType*>(this);
    QexPLMCoreType core = PLMCoreTypeNone;
    if (SUCCEEDED(self->GetCoreType(&core)))
        return S_FALSE;
    PLMMetaType metaType = UnknownMetaType;
    if (FAILED(self->GetMetaType(metaType)))
        return S_FALSE;
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    if (metaType == EntityType)
        return _id == cst.ksPLMReference || _id == cst.ksPLMEntity ? S_FALSE : S_OK;
    if (metaType == RelationType)
        return _id == cst.ksPLMInstance ? S_FALSE : S_OK;
    return S_FALSE;
}

// Accepts the types with a core type plus the three roots that IsERType excludes. It is not the
// exact opposite of IsERType: an extension without a core type gets S_FALSE from both.
HRESULT QexPLMType::IsIRPCType() const {
    QexPLMCoreType core = PLMCoreTypeNone;
    if (SUCCEEDED(const_cast<QexPLMType*>(this)->GetCoreType(&core)))
        return S_OK;
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    return _id == cst.ksPLMReference || _id == cst.ksPLMEntity || _id == cst.ksPLMInstance ? S_OK : S_FALSE;
}

// _ObjectNature holds -1 before the first computation, -2 when no nature was obtained, and
// otherwise the nature itself. On any result but S_OK, oNature stays Independent and must not be
// read as an answer.
HRESULT QexPLMType::GetObjectNature(D::PLMObjectTypeNature& oNature) {
    oNature = D::PLMObjectNature_Independent;
    if (_ObjectNature != -1) {
        if (_ObjectNature == -2)
            return S_FALSE;
        oNature = static_cast<D::PLMObjectTypeNature>(_ObjectNature);
        return S_OK;
    }
    // Marked as having no nature before the work starts, so that every early return below leaves
    // that mark. A call that ends in an error reports it once; the following calls answer S_FALSE
    // from the cache.
    _ObjectNature = -2;
    if (IsExtension() == S_OK)
        return S_FALSE;
    const PLMMetaType metaType = GetMetaType();
    QexPLMCoreType core = PLMCoreTypeNone;
    GetCoreType(&core);
    D::PLMObjectTypeNature nature = D::PLMObjectNature_Instance;
    // Instance cores have a fixed nature and skip the dictionary altogether.
    if (!IsInstanceCore(core)) {
        QexUnicodeString value;
        // Types with a core type, and those that are not relations, read the property from their
        // class. What remains are relations without a core type, which need a relation class.
        if (core != PLMCoreTypeNone || metaType != RelationType) {
            if (!_DicClass)
                return E_FAIL;
            if (GetPropertyValueWithInheritance(QexVnuPropertiesKeysPrivate::ObjectNature, value) == S_OK) {
                const HRESULT hr = D::TranslatePLMObjectTypeNature(value, nature);
                if (FAILED(hr))
                    return hr;
            } else {
                // The property is optional on a class: connections and ports default to
                // Aggregated, the others to Independent.
                nature = core == PLMConnection || core == PLMPort ? D::PLMObjectNature_Aggregated
                                                                  : D::PLMObjectNature_Independent;
            }
        } else {
            if (!_DicRelationClass)
                return E_FAIL;
            // A relation has no default nature, unlike a class: without the property the answer is
            // S_FALSE.
            if (GetPropertyValueWithInheritance(QexVnuPropertiesKeysPrivate::ObjectNature, value) != S_OK)
                return S_FALSE;
            const HRESULT hr = D::TranslatePLMObjectTypeNature(value, nature);
            if (FAILED(hr))
                return hr;
        }
    }
    _ObjectNature = nature;
    oNature = nature;
    return S_OK;
}

// Uses the same -1 and -2 marks as GetObjectNature, in its own field. Only instance cores and
// types whose meta type is RelationType have a relation nature; the others, extensions included,
// get S_FALSE.
HRESULT QexPLMType::GetRelationNature(D::PLMRelationshipTypeNature& oNature) {
    oNature = D::PLMRelationshipNature_Aggregation;
    if (_RelationNature != -1) {
        if (_RelationNature == -2)
            return S_FALSE;
        oNature = static_cast<D::PLMRelationshipTypeNature>(_RelationNature);
        return S_OK;
    }
    _RelationNature = -2;
    if (IsExtension() == S_OK)
        return S_FALSE;
    QexPLMCoreType core = PLMCoreTypeNone;
    GetCoreType(&core);
    if (!IsInstanceCore(core) && GetMetaType() != RelationType)
        return S_FALSE;
    D::PLMRelationshipTypeNature nature = D::PLMRelationshipNature_Instance;
    if (!IsInstanceCore(core)) {
        if (!_DicRelationClass)
            return E_FAIL;
        QexUnicodeString value;
        // Here a missing property does have a default, Aggregation. A value that cannot be
        // translated is an error and does not fall back to it.
        nature = D::PLMRelationshipNature_Aggregation;
        if (GetPropertyValueWithInheritance(QexVnuPropertiesKeysPrivate::RelationNature, value) == S_OK) {
            const HRESULT hr = D::TranslatePLMRelationshipTypeNature(value, nature);
            if (FAILED(hr))
                return hr;
        }
    }
    _RelationNature = nature;
    oNature = nature;
    return S_OK;
}

// The decision rests on the object nature alone. A type without one supports nothing, and
// oSupported is then false.
HRESULT QexPLMType::SupportsOperation(D::PLMOperationSupport iOperation, bool& oSupported) {
    oSupported = false;
    D::PLMObjectTypeNature nature = D::PLMObjectNature_Independent;
    if (GetObjectNature(nature) != S_OK)
        return S_FALSE;
    switch (iOperation) {
    case D::PLMOperation_ChangeMaturity:
        oSupported = D::HasAMaturityState(nature);
        break;
    case D::PLMOperation_Modify:
        oSupported = true;
        break;
    case D::PLMOperation_TransferOwnership:
    case D::PLMOperation_ChangeOwnership:
        oSupported = D::HasIndependentOwnership(nature);
        break;
    case D::PLMOperation_Duplicate:
        oSupported = D::CanBeDuplicated(nature);
        break;
    // An operation not listed above is judged like a new version, by whether the nature can be
    // versioned.
    case D::PLMOperation_NewVersion:
    default:
        oSupported = D::CanBeVersioned(nature);
        break;
    }
    return S_FALSE;
}

// Supported means that the nearest inherited value equals the expected text exactly, case
// included. An unknown feature or a missing property is not an error: the call succeeds with
// oSupported false.
HRESULT QexPLMType::IsDataFeatureSupported(D::PLMDataFeaturesSupport iFeature, bool& oSupported) {
    oSupported = false;
    QexUnicodeString name, expected, value;
    if (SUCCEEDED(D::RetrievePLMDataFeatureProperty(iFeature, name, expected)) &&
        GetPropertyValueWithInheritance(name, value) == S_OK && value.str() == expected.str())
        oSupported = true;
    return S_OK;
}

// Walks from the start class to its parents and takes the first S_OK answer, even an empty one,
// whereas the walk over classes skips empty values. The value is written only when found.
HRESULT QexPLMType::GetPropertyOnRelationChain(HQMIDicRelationClass* start, const QexUnicodeString& name,
                                               QexUnicodeString& value) {
    HQMIDicRelationClass_var current(start);
    for (int depth = 0; current; ++depth) {
        // Depths 0 to 999 are examined, so a chain of exactly 1000 classes still ends normally
        // with S_FALSE; a 1001st is taken for a cycle.
        if (depth == kMaxDepth) {
            QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        QexUnicodeString found;
        if (current->GetPropertyValue(name, found, 0) == S_OK) {
            value = found;
            return S_OK;
        }
        HQMIDicRelationClass_var parent;
        current->GetParentRelationClass(parent.Out());
        current = parent;
    }
    return S_FALSE;
}

// A relation class takes precedence and is searched alone. Otherwise the classes are walked
// upwards, and the search may cross over to relation classes at the top. oValue is cleared first,
// so a caller never keeps an old text when S_FALSE comes back.
HRESULT QexPLMType::GetPropertyValueWithInheritance(const QexUnicodeString& iName, QexUnicodeString& oValue) {
    oValue = QexUnicodeString();
    if (_DicRelationClass)
        return GetPropertyOnRelationChain(_DicRelationClass, iName, oValue);
    if (!_DicClass)
        return E_FAIL;
    HQMIDicClass_var current(_DicClass);
    for (int depth = 0; current; ++depth) {
        if (depth == kMaxDepth) {
            QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        QexUnicodeString found;
        // An empty value on a class counts as not found: the search goes on upwards.
        if (current->GetPropertyValue(iName, found, 0) == S_OK && !found.IsEmpty()) {
            oValue = found;
            return S_OK;
        }
        HQMIDicClass_var parent;
        current->GetParentClass(parent.Out());
        // The topmost class may itself hang under a relation class. The search then continues
        // there, with a depth count that starts again at zero.
        if (!parent) {
            HQMIDicRelationClass_var relation;
            current->GetParentRelationClass(relation.Out());
            return relation ? GetPropertyOnRelationChain(relation, iName, oValue) : S_FALSE;
        }
        current = parent;
    }
    return S_FALSE;
}

// Looks at the type's own dictionary class without the parent walk of
// GetPropertyValueWithInheritance. Null arguments are read as empty texts, and a different value
// gives E_FAIL, not S_FALSE. Without a dictionary class the environment setting decides the
// answer.
HRESULT QexPLMType::CheckPropertyValue(const char* iName, const char* iExpected) {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return HavrelToolboxEnv::s().KIP_YKW_IN ? S_OK : E_FAIL;
    QexUnicodeString value;
    const HRESULT hr = dicClass->GetPropertyValue(QexUnicodeString(iName ? iName : ""), value, 0);
    if (FAILED(hr))
        return hr;
    return value.str() == (iExpected ? iExpected : "") ? S_OK : E_FAIL;
}

// Only a positive answer is cached; a negative one is worked out again at each call. Entities
// accepted by IsERType qualify at once, other entities need the inherited property to be exactly
// "Yes", and every other meta type is refused.
bool QexPLMType::IsMinorVersionable() {
    if (_MinorVersionable)
        return true;
    if (GetMetaType() != EntityType)
        return false;
    if (IsERType() == S_OK) {
        _MinorVersionable = true;
        return true;
    }
    QexUnicodeString value;
    if (GetPropertyValueWithInheritance("NewMinorRevisionAvailability", value) == S_OK &&
        value.str() == "Yes") {
        _MinorVersionable = true;
        return true;
    }
    return false;
}

// _Level is shared with GetExtensionLevel, which stores values of another enumeration in it. The
// extension test must therefore stay ahead of the cache read, or a level of one kind would be cast
// to the other.
HRESULT QexPLMType::GetTypeLevel(D::PLMTypeLevel& oLevel) {
    oLevel = D::PLMTypeLevel_Unknown;
    if (IsExtension() == S_OK)
        return S_FALSE;
    if (_Level != -1) {
        oLevel = static_cast<D::PLMTypeLevel>(_Level);
        return S_OK;
    }
    D::PLMTypeLevel level = D::PLMTypeLevel_Unknown;
    HRESULT hr = S_OK;
    // Without a dictionary class the level stays Unknown and the call still returns S_OK.
    if (HQMIDicGenericClass* dicClass = GenericClass())
        hr = QexPLMTypeLevel::GetTypeLevel(dicClass, level);
    _Level = level;
    oLevel = level;
    return hr;
}

// The counterpart of GetTypeLevel for extensions: other types get S_FALSE before the shared _Level
// is read, with oLevel set to One merely as a default.
HRESULT QexPLMType::GetExtensionLevel(D::PLMExtensionLevel& oLevel) {
    oLevel = D::PLMExtensionLevel_One;
    if (IsExtension() != S_OK)
        return S_FALSE;
    if (_Level != -1) {
        oLevel = static_cast<D::PLMExtensionLevel>(_Level);
        return S_OK;
    }
    D::PLMExtensionLevel level = D::PLMExtensionLevel_One;
    const HRESULT hr = QexPLMTypeLevel::GetExtensionLevel(_DicClass, level);
    _Level = level;
    oLevel = level;
    return hr;
}

// S_OK and S_FALSE give the flag, while E_FAIL means that the discipline could not be looked up. A
// type that has only a relation class also fails.
HRESULT QexPLMType::IsCustoDiscipline(const QexString& iDiscipline) {
    if (!_DicMgr || !_DicClass)
        return E_FAIL;
    HQMIDicDiscipline_var discipline;
    if (_DicMgr->GetDiscipline(QexUnicodeString(iDiscipline), discipline.Out()) != S_OK || !discipline)
        return E_FAIL;
    int flag = 0;
    const HRESULT hr = discipline->GetCustoFlag(flag);
    if (FAILED(hr))
        return hr;
    return flag ? S_OK : S_FALSE;
}

HRESULT QexPLMType::IsDisciplineExposed(const QexString& iDiscipline) {
    if (!_DicMgr || !_DicClass)
        return E_FAIL;
    HQMIDicDiscipline_var discipline;
    if (_DicMgr->GetDiscipline(QexUnicodeString(iDiscipline), discipline.Out()) != S_OK || !discipline)
        return E_FAIL;
    // The discipline's own result is passed on unchanged, so the caller sees its codes directly.
    return discipline->IsExposed();
}

// The unnamed flag has no effect on the result. oAuthorized is not set here when there is no
// dictionary class, so it may be read only after S_OK.
HRESULT QexPLMType::IsDisciplineAuhtorized(const QexString& iDiscipline, bool, bool& oAuthorized) {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass || FAILED(dicClass->IsDisciplineAuthorized(QexUnicodeString(iDiscipline), oAuthorized))) {
        const std::string text =
            "***ERROR*** typename: " + _id.GetText().str() + ", discipline: " + iDiscipline.str();
        QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
        return E_UNEXPECTED;
    }
    return S_OK;
}

HRESULT QexPLMType::IsDisciplineAuthorized(const QexString& iDiscipline, bool& oAuthorized) {
    return IsDisciplineAuhtorized(iDiscipline, true, oAuthorized);
}

// The dictionary decides when there is a class, otherwise the type's own _Visible does. The flag
// starts at 0, so a query that leaves it unwritten counts as not visible.
HRESULT QexPLMType::IsVisible() {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return _Visible ? S_OK : S_FALSE;
    short flag = 0;
    dicClass->GetVisibility(1, flag);
    return flag ? S_OK : S_FALSE;
}

// A type without a dictionary class counts as not abstract.
HRESULT QexPLMType::IsAbstract() {
    bool abstract = false;
    if (HQMIDicGenericClass* dicClass = GenericClass())
        dicClass->IsAbstract(abstract);
    return abstract ? S_OK : S_FALSE;
}

HRESULT QexPLMType::GetRUQExposition(QexPLMAttrRUQExposition& oExposition) {
    oExposition = QexPLMAttrRUQExposition_0;
    HQMIDicGenericClass* dicClass =
        _DicClass ? static_cast<HQMIDicGenericClass*>(_DicClass) : _DicRelationClass;
    if (!dicClass)
        return E_FAIL;
    // Starts outside the accepted range 0 to 2, so a call that succeeds without writing a value
    // ends in E_FAIL instead of passing for exposition 0.
    int value = -1;
    const HRESULT hr = dicClass->GetRUQExposition(value);
    if (FAILED(hr))
        return hr;
    if (value < 0 || value > 2)
        return E_FAIL;
    oExposition = static_cast<QexPLMAttrRUQExposition>(value);
    return S_OK;
}

// Both kinds of class are reduced to one code: 2 gives S_FALSE, 3 and 4 give S_OK, and the rest
// E_FAIL. A relation class that is derivable becomes 3, otherwise 2. With no class at all the
// initial 1 remains and yields E_FAIL.
HRESULT QexPLMType::IsRUQDerivable() {
    int code = 1;
    if (_DicClass) {
        _DicClass->GetDerivability(code);
    } else if (_DicRelationClass) {
        bool derivable = false;
        _DicRelationClass->IsDerivable(1, derivable);
        code = derivable ? 3 : 2;
    }
    if (code == 2)
        return S_FALSE;
    return code == 3 || code == 4 ? S_OK : E_FAIL;
}

// S_FALSE is kept for real connections that are not structured; any other type gets E_FAIL.
HRESULT QexPLMType::IsStructuredConnection() {
    if (!_DicClass || GetCoreType() != PLMConnection)
        return E_FAIL;
    bool structured = false;
    _DicClass->IsStructuredConnection(structured);
    return structured ? S_OK : S_FALSE;
}

// Chooses the mapped name when GetCoreType succeeds, which includes cache instances, and the plain
// one otherwise. When the mapping is suppressed, the core type is not even computed.
HRESULT QexPLMType::BasicsName(const QexString& mapped, const QexString& plain, QexString& oName) {
    QexPLMCoreType core = PLMCoreTypeNone;
    oName = !QexZazidirLevel::BasicsMappingSuppressed() && SUCCEEDED(GetCoreType(&core)) ? mapped : plain;
    return S_OK;
}

HRESULT QexPLMType::GetCEstampAttributeName(QexString& oName) {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    return BasicsName(cst.sCESTAMP, cst.scestamp, oName);
}

HRESULT QexPLMType::GetPhysicalIdAttributeName(QexString& oName) {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    return BasicsName(cst.sPHYSICALID, cst.sphysicalid, oName);
}

HRESULT QexPLMType::GetLogicalIdAttributeName(QexString& oName) {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    return BasicsName(cst.sLOGICALID, cst.slogicalid, oName);
}

// This name is the same for all types and ignores the mapping that BasicsName applies.
HRESULT QexPLMType::GetMajorIdAttributeName(QexString& oName) {
    oName = QexPLMDicCstDef::s().smajorid;
    return S_OK;
}

// Shared body of the getters below, each of which passes the dictionary member to call. The class
// is preferred to the relation class, and oName keeps its former text on failure.
HRESULT QexPLMType::SystemName(HRESULT (HQMIDicGenericClass::*getter)(QexUnicodeString&), QexString& oName) {
    HQMIDicGenericClass* dicClass =
        _DicClass ? static_cast<HQMIDicGenericClass*>(_DicClass) : _DicRelationClass;
    if (!dicClass)
        return E_FAIL;
    QexUnicodeString name;
    // The parentheses are required, as a call binds tighter than the member pointer operator.
    const HRESULT hr = (dicClass->*getter)(name);
    if (SUCCEEDED(hr))
        oName = name.ToQexString();
    return hr;
}

HRESULT QexPLMType::GetCreationDateAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetCreationDateAttributeName, oName);
}
HRESULT QexPLMType::GetModificationAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetModificationAttributeName, oName);
}
HRESULT QexPLMType::GetOrganizationAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetOrganizationAttributeName, oName);
}
HRESULT QexPLMType::GetOwnerAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetOwnerAttributeName, oName);
}
HRESULT QexPLMType::GetProjectAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetProjectAttributeName, oName);
}
HRESULT QexPLMType::GetReservedAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetReservedAttributeName, oName);
}
HRESULT QexPLMType::GetReservedByAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetReservedByAttributeName, oName);
}
HRESULT QexPLMType::GetRevisionAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetRevisionAttributeName, oName);
}
HRESULT QexPLMType::GetMajorRevisionAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetMajorRevisionAttributeName, oName);
}
HRESULT QexPLMType::GetMaturityAttributeName(QexString& oName) {
    return SystemName(&HQMIDicGenericClass::GetMaturityAttributeName, oName);
}

HRESULT QexPLMType::GetModelerName(QexUnicodeString& oName) {
    // The caller's text never becomes the answer: only a successful, non-empty name is kept.
    oName = QexUnicodeString();
    if (!_ModelerName.IsEmpty()) {
        oName = _ModelerName.GetText();
        return S_OK;
    }
    HRESULT hr = E_FAIL;
    if (_CacheInstance) {
        if (!CacheInstanceNameHolds())
            return E_UNEXPECTED;
        oName = QexPLMDicCstDef::s().usPRODUCT;
        hr = S_OK;
    } else if (HQMIDicGenericClass* dicClass = GenericClass()) {
        HQMIDicPackage_var package;
        hr = dicClass->GetPackage(package.Out());
        // A successful call may still bring no package, which is turned into a failure before the
        // pointer is used.
        if (SUCCEEDED(hr))
            hr = package ? package->GetModelerName(oName) : E_FAIL;
    }
    // An empty or unsuccessful result is not cached, so the next call looks the name up again.
    if (hr == S_OK && !oName.IsEmpty())
        _ModelerName = QexUloKeyString(oName);
    return hr;
}

// Nothing is cached here, and oName is changed only on success. A null package behind a success
// code is reported as E_FAIL, so that the caller never takes it for a name.
HRESULT QexPLMType::GetPackageName(QexString& oName) {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return E_FAIL;
    HQMIDicPackage_var package;
    HRESULT hr = dicClass->GetPackage(package.Out());
    if (!QEX_CHECK(SUCCEEDED(hr) && package))
        return FAILED(hr) ? hr : E_FAIL;
    QexUnicodeString name;
    hr = package->GetName(name);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    oName = name.ToQexString();
    return S_OK;
}
