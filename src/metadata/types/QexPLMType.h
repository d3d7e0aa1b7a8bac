#pragma once
// One PLM type: a business type or extension over a dictionary class, a relation type over a
// dictionary relation class, or a type known only by identifier or by names (the cache-instance type
// among them). It answers its identity, hierarchy, classification and properties from the dictionary
// on demand and keeps each answer for the rest of its life.
//
// Threads: types are created, counted, shared and released on any thread (the reference count, the
// construction count and the trace sequence are atomic). The answers' caches fill without locks: a
// type's questions are asked from one thread at a time.
//
// "Disable_Tiechain" (read once, at load) makes equality and the ancestor table compare the
// implementation objects behind dictionary objects instead of the objects themselves.
#include <memory>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrRUQExposition.h>
#include <havrel/QexPLMBaseObject.h>
#include <havrel/QexPLMCoreType.h>
#include <havrel/QexPLMTypeAttrCache.h>
#include <havrel/QexPLMTypeIdMode.h>
#include <havrel/RelDirection.h>
#include <qex/PLMDictionaryDefinitions.h>
#include <qex/QexBinary.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKind.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOHMap.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOrderedSet.h>

class HQMIDicClass;
class HQMIDicGenericClass;
class HQMIDicMgr;
class HQMIDicRelationClass;
class QexIAdpExtType;
class QexIAdpType;
class QexIPLMProviderDesc;
class QexPLMTypeH;
// Attributes.
class HQMIDicElement;
class HQMIDicSimple;
class HQMIDicUniqueKey;
class HQMIDicUsingAttributeMask;
class QexPLMAttribute;
class QexPLMAttributeInternal;
// Relations and path types.
class QexPLMPathTypeH;
class HQMIDicExtension;
class QexPLMCommand;
class QexPLMRelation;
struct QexPLMTypeRelationCache;

class HAVREL_API QexPLMType : public QexPLMBaseObject {
public:
    enum PLMMetaType : int {
        EntityType = 0,
        RelationType = 1,
        ExtensionType = 2,
        ConnectionOrPortType = 3,
        TableEntryType = 4, // workspace-table or history entry
        UnknownMetaType = 5,
    };

    // A type built from plain names; visible is what IsVisible answers without dictionary class.
    QexPLMType(const QexString* name, const QexUnicodeString* alias, const QexString* domain,
               QexIPLMProviderDesc* provider, short visible);
    // A business type or an extension.
    QexPLMType(HQMIDicClass* dicClass, const QexString* domain, QexIPLMProviderDesc* provider);
    // A relation type.
    QexPLMType(HQMIDicRelationClass* dicRelationClass, const QexString* domain,
               QexIPLMProviderDesc* provider);
    QexPLMType(const QexPLMType&) = delete;
    QexPLMType& operator=(const QexPLMType&) = delete;

    static QexMetaClass* MetaObject();
    static const char* ClassName();
    static const GUID& ClassId();

    // 0. Interfaces bound to the type by other layers (the adapter's type interfaces) are answered by
    // a new forwarding object over the type, with one reference.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    using QexBaseUnknown::QueryInterface;
    // 1, 2: the new count; the last Release destroys the type.
    unsigned long AddRef() override;
    unsigned long Release() override;
    // 9-11
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;
    // 13: true once the type was logically removed.
    int IsNull() const override;

    // 16. The alias, else the type name; followed by "(NLSMigr)" outside the test harness
    // (KIP_YKW_IN absent).
    HRESULT GetAlias(QexUnicodeString** oAlias) override;

private:
    // 18. The national-language tag of the class or relation class; E_FAIL with neither.
    HRESULT GetNLSTag(QexUnicodeString& oTag) override;

public:
    // 19. A new string owned by the caller; E_INVALIDARG when *oDomain is set, E_FAIL without domain.
    virtual HRESULT GetDomainId(QexString** oDomain);
    // 20. S_OK for an extension, S_FALSE for any other type; with a pointer, also the identifier of
    // the single type it extends (the null identifier when it extends several or none).
    virtual HRESULT IsExtension(QexPLMTypeId* oExtended = nullptr);
    // 21. The extended types; the caller owns the reference of each entry.
    virtual HRESULT ListExtendedType(QexListPtrQexPLMType& oTypes);
    // 22. The extended types, each held by the list.
    virtual HRESULT ListExtendedType(QexUloList<QexPLMType>& oTypes);
    // 23. S_OK for an IRPC extension, S_FALSE for another extension; E_FAIL for a type that is not one.
    virtual HRESULT IsIRPCExtension();

private:
    // 24. S_OK when the dictionary allows extensions on this type, S_FALSE when not (and for an
    // extension).
    virtual HRESULT HasPossibleExtension();

public:
    // The identifiers of the classes and relation classes an extension extends (mode 0). oIds must be
    // empty; S_FALSE for a class that is not an extension.
    HRESULT ListExtendedType(QexListValQexPLMTypeId& oIds);

    // The adapter layer's interfaces of a type: E_INVALIDARG for a null type; the extension form
    // E_FAIL for a type that is not an extension. The identifier forms find the type through the
    // metadata service (E_FAIL when it or the type is missing). The output holds one reference.
    static HRESULT GetAdpTypeFromPLMType(const QexPLMType* iType, QexIAdpType*& oAdpType);
    static HRESULT GetAdpExtTypeFromPLMType(const QexPLMType* iType, QexIAdpExtType*& oAdpExtType);
    static HRESULT GetAdpTypeFromPLMTypeId(const QexPLMTypeId& iTypeId, QexIAdpType*& oAdpType);
    static HRESULT GetAdpExtTypeFromPLMTypeId(const QexPLMTypeId& iTypeId, QexIAdpExtType*& oAdpExtType);
    // The type behind an adapter interface, with one reference: E_INVALIDARG for a null interface,
    // E_FAIL when no type stands behind it.
    static HRESULT GetPLMTypeFromAdpType(QexIAdpType* iAdpType, QexPLMType*& oType);
    static HRESULT GetPLMTypeFromAdpExtType(QexIAdpExtType* iAdpExtType, QexPLMType*& oType);

    // The domain name; E_FAIL without domain.
    HRESULT GetDomainId(QexUloKeyString& oDomain) const;
    // The type is logically removed: IsNull answers true and the type identifier stops handing out
    // this object.
    void LogicalRemove();

    // Identity. Two types are equal when they are one object, or stand on one dictionary object; two
    // types of one name over different dictionary objects are different types.
    HRESULT CheckEquality(const QexPLMType* other) const;
    bool Equals(const QexPLMType* other) const { return CheckEquality(other) == S_OK; }
    static bool Equals(const QexPLMType* a, const QexPLMType* b);
    // Order: equal types 0, else by meta type, then by name. Equality and order differ: two different
    // types of one name and meta type sort as one.
    int CompareTo(const QexPLMType* other) const;
    static int Compare(const QexPLMType* a, const QexPLMType* b);
    unsigned int Hash() const;
    static HRESULT Hash(const QexPLMType* type, unsigned int& oHash);
    // For the collections' element managers.
    unsigned int ComputeHashKey() const { return Hash(); }

    // Hierarchy.
    HRESULT InheritsFrom(const QexPLMType* other);
    HRESULT IsKindOf(const QexPLMTypeH& type) const;
    HRESULT GetSuperType(QexPLMType*& oType);
    HRESULT GetSuperType(QexPLMTypeId* oTypeId);
    HRESULT GetHighestCommonAncestor(QexPLMType* other, QexPLMType*& oType);

    // Identifiers and classification.
    HRESULT GetTypeId(QexPLMTypeId* oTypeId);
    QexPLMTypeId GetTypeId();
    QexPLMTypeId_Classification GetClassification();

    // Core type, meta type and properties.
    HRESULT GetCoreType(QexPLMCoreType* oCoreType);
    QexPLMCoreType GetCoreType();
    HRESULT GetMetaType(PLMMetaType& oMetaType);
    PLMMetaType GetMetaType();
    HRESULT IsERType() const;
    HRESULT IsIRPCType() const;
    HRESULT IsStructuredConnection();
    HRESULT IsAbstract();
    HRESULT IsVisible();
    HRESULT IsRUQDerivable();
    HRESULT GetRUQExposition(QexPLMAttrRUQExposition& oExposition);
    HRESULT GetObjectNature(PLMDictionaryDefinitions::PLMObjectTypeNature& oNature);
    HRESULT GetRelationNature(PLMDictionaryDefinitions::PLMRelationshipTypeNature& oNature);
    HRESULT SupportsOperation(PLMDictionaryDefinitions::PLMOperationSupport iOperation, bool& oSupported);
    HRESULT IsDataFeatureSupported(PLMDictionaryDefinitions::PLMDataFeaturesSupport iFeature,
                                   bool& oSupported);
    HRESULT GetTypeLevel(PLMDictionaryDefinitions::PLMTypeLevel& oLevel);
    HRESULT GetExtensionLevel(PLMDictionaryDefinitions::PLMExtensionLevel& oLevel);
    bool IsMinorVersionable();
    // A descendant's own class reads "NewMinorRevisionAvailability" "Yes"; a true answer is remembered.
    bool IsParentOfMinorVersionableType();
    HRESULT IsCustoDiscipline(const QexString& iDiscipline);
    HRESULT IsDisciplineExposed(const QexString& iDiscipline);
    // The middle argument has no effect.
    HRESULT IsDisciplineAuhtorized(const QexString& iDiscipline, bool, bool& oAuthorized);
    HRESULT IsDisciplineAuthorized(const QexString& iDiscipline, bool& oAuthorized);
    HRESULT GetPropertyValueWithInheritance(const QexUnicodeString& iName, QexUnicodeString& oValue);
    HRESULT CheckPropertyValue(const char* iName, const char* iExpected);

    // Names of the system attributes.
    HRESULT GetCEstampAttributeName(QexString& oName);
    HRESULT GetPhysicalIdAttributeName(QexString& oName);
    HRESULT GetLogicalIdAttributeName(QexString& oName);
    HRESULT GetMajorIdAttributeName(QexString& oName);
    HRESULT GetCreationDateAttributeName(QexString& oName);
    HRESULT GetModificationAttributeName(QexString& oName);
    HRESULT GetOrganizationAttributeName(QexString& oName);
    HRESULT GetOwnerAttributeName(QexString& oName);
    HRESULT GetProjectAttributeName(QexString& oName);
    HRESULT GetReservedAttributeName(QexString& oName);
    HRESULT GetReservedByAttributeName(QexString& oName);
    HRESULT GetRevisionAttributeName(QexString& oName);
    HRESULT GetMajorRevisionAttributeName(QexString& oName);
    HRESULT GetMaturityAttributeName(QexString& oName);

    HRESULT GetModelerName(QexUnicodeString& oName);
    HRESULT GetPackageName(QexString& oName);

    // Attributes. Each question fills the attribute cache once (QexPLMTypeAttributesLoader) and answers
    // from it; an attribute handed out is a new facade for the mask asked (0 meaning DEFAULT, 64).
    HRESULT GetAttribute(short iMask, const QexUloKeyString& iName, QexPLMAttribute*& oAttribute);
    HRESULT GetAttribute(const QexString& iName, short iMask, QexPLMAttribute*& oAttribute);
    HRESULT GetAttribute(short iMask, const QexString* iName, QexPLMAttribute** oAttribute);
    HRESULT GetAttribute(short iMask, int iOrder, QexPLMAttribute** oAttribute);
    HRESULT GetAttributes(short iMask, const QexUloArray<QexUloKeyString>& iNames,
                          QexUloOMap<QexUloKeyString, QexPLMAttribute*>& oAttributes);
    HRESULT GetAttributes(short iMask, const QexListValQexString& iNames,
                          QexUloOMap<QexString, QexPLMAttribute*>& oAttributes);
    HRESULT AttributeCount(short iMask, int* oCount);
    HRESULT GetIndexAttribute(QexPLMAttribute* iAttribute, short iMask, int* oIndex);
    HRESULT ListAttributes(short iMask, QexUloList<QexPLMAttribute>& oAttributes);
    HRESULT ListAttributes(short iMask, QexListPtrQexPLMAttribute** oAttributes);
    HRESULT AddAttribute(short iMask, QexPLMAttribute* iAttribute);
    HRESULT AddAttributes(short iMask, QexListPtrQexPLMAttribute* iAttributes);
    HRESULT GetAttributeListForOperation(const QexString& iOperation, QexListValQexString& oNames);
    unsigned char IsBasicAttribute(const QexUloKeyString& iName);
    HRESULT GetBasicAttributeProperties(const QexUloKeyString& iName, QexUloKind& oKind,
                                        unsigned char& oFlag1, unsigned char& oFlag2, unsigned char& oFlag3);
    HRESULT GetReservedAttributeType(AttrTypes& oType);
    // The identifying attributes: own (and ancestors'), and per extension.
    HRESULT ListIdentifierAttributes(QexUloList<QexPLMAttribute>& oAttributes,
                                     QexUloOrderedSet<QexPLMType*>& oExtensions,
                                     QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& oByExtension);
    HRESULT ListIdentifierAttributes(QexUloList<QexPLMAttribute>& oAttributes,
                                     unsigned char iAcceptExtensions);
    HRESULT ListIdentifierAttributes(QexListPtrQexPLMAttribute** oAttributes,
                                     unsigned char iAcceptExtensions);

    // The attribute cache's state.
    bool IsValidAttrs() const;
    void ValidateAttrs();
    // Declares every record invalid and the cache to be filled again (records and masks stay).
    void InvalidateAttrs();
    // The cache to be filled again; with all, records and masks are dropped too.
    void RemoveAllAttrs(unsigned char all);

    // Relations, sub-relations and path types (src/metadata/relations, src/metadata/pathtypes).
    // Strong relations are computed once (QexPLMStrongRelationshipLoader); sub-relations and path
    // types again whenever the set of connected providers changed.
    HRESULT AddRelation(QexPLMRelation* iRelation);
    HRESULT AddRelations(QexListPtrQexPLMRelation* iRelations);
    // The direction has no effect.
    HRESULT GetRelation(QexString* iName, RelDirection iDirection, QexPLMRelation** oRelation);
    HRESULT GetRelation(QexPLMStrongRelationshipId::eStrongRelId iId, QexPLMRelation*& oRelation);
    bool HasRelation(const QexUnicodeString& iName);
    HRESULT ListRelations(QexUloList<QexPLMRelation>& oRelations, int iOnlyVisible);
    HRESULT ListRelations(QexListPtrQexPLMRelation** oRelations, int iOnlyVisible);
    HRESULT AddSubRelation(QexPLMRelation* iRelation);
    HRESULT ListSubRelations(QexUloList<QexPLMRelation>& oRelations, int iOnlyVisible);
    HRESULT ListSubRelations(QexListPtrQexPLMRelation** oRelations, int iOnlyVisible);
    HRESULT GetSubRelation(QexString& iCategory, QexString& iRole, QexPLMRelation** oRelation,
                           int iOnlyVisible);
    HRESULT GetPathTypeH(const QexUloKeyString& iName, QexPLMPathTypeH& oPathType);
    HRESULT GetPathTypeH(const QexUloKeyString& iName, const QexUloKeyString& iRole,
                         const QexUloKeyString& iSemantics, QexPLMPathTypeH& oPathType);
    HRESULT ListPathTypeH(QexUloArray<QexPLMPathTypeH>& oPathTypes);
    HRESULT GetInstantiationOwnerTypes(QexUloList<QexPLMType>& oTypes);
    // Extensions (src/metadata/extensions): what an extension may extend, the extensions allowed on a
    // type, and the reset answers of an extension.
    HRESULT CanExtend(const QexPLMTypeH& iType);
    HRESULT CanExtendSR();
    HRESULT GetPossibleExtensions(QexListValQexUnicodeString& oNames);
    HRESULT IsResetOnCloning(bool& oReset);
    HRESULT IsResetOnNewVersion(bool& oReset);
    // Commands: the services of the class, read once unless commands were added first.
    HRESULT AddCommand(QexPLMCommand* iCommand);
    HRESULT AddCommands(QexListPtrQexPLMCommand* iCommands);
    HRESULT ListCommands(QexListPtrQexPLMCommand** oCommands);
    HRESULT GetPreferedInstanceWithInheritance(QexUnicodeString& oName);

protected:
    ~QexPLMType() override;

private:
    friend class QexPLMYKWToolbox;
    friend class QexPLMTypeAttributesLoader;
    friend class QexPLMMaskHelpers;
    friend class QexPLMAttribute;
    friend class QexPLMAttributeInternal;
    friend class QexPLMPrivateTypeServices;
    friend class QexPLMPrivateAttributeServices;
    bool _ParentOfMinorVersionable = false;
    friend struct QexPLMTypePeer;   // tests
    friend struct QexPLMTypeIdPeer; // tests

    // A type known by identifier only.
    QexPLMType(const QexPLMTypeId& id, const QexString* name, QexIPLMProviderDesc* provider);

    void Initialise(const QexString* domain, short visible);
    void TakeClass(HQMIDicGenericClass* dicClass);
    void Track();

    // The dictionary class or relation class the type stands on (null with neither).
    HQMIDicGenericClass* GenericClass() const;
    HRESULT GetNLSValue(QexUnicodeString& oValue);
    HRESULT GetUuid(QexBinary& oUuid);
    HRESULT ComputeTable();
    HRESULT AppendAncestor(QexBaseUnknown* entry);
    void FreeTable();
    // An ancestor table entry or look-up key for a dictionary object.
    QexBaseUnknown* AncestorKey(QexBaseUnknown* dicObject, bool relationClass) const;
    bool KindOfType(const QexPLMType* other) const;
    HRESULT KindOfName(QexPLMTypeId_Classification classification, std::string_view name);
    bool IsCacheInstance() const { return _CacheInstance; }
    // The cache-instance flag on another name is an internal inconsistency.
    bool CacheInstanceNameHolds() const;
    HRESULT SystemName(HRESULT (HQMIDicGenericClass::*getter)(QexUnicodeString&), QexString& oName);
    HRESULT BasicsName(const QexString& mapped, const QexString& plain, QexString& oName);
    HRESULT GetPropertyOnRelationChain(HQMIDicRelationClass* start, const QexUnicodeString& name,
                                       QexUnicodeString& value);

    // Identifiers.
    void SetTypeIdMode(QexPLMTypeIdMode mode) { _TypeIdMode = mode; }
    HRESULT GetTypeIdFromClass(HQMIDicClass* dicClass, QexPLMTypeId* oTypeId);
    HRESULT GetTypeIdFromRelationClass(HQMIDicRelationClass* dicRelationClass, QexPLMTypeId* oTypeId);
    HRESULT _GetTypeIdFromGenericClass(HQMIDicGenericClass* dicClass, QexPLMTypeId& oTypeId) const;
    HRESULT _GetTypeIdFromGenericClassNORESTRICTION(HQMIDicGenericClass* dicClass, QexPLMTypeId& oTypeId);
    HRESULT _GetTypeFromGenericClassNORESTRICTION(HQMIDicGenericClass* dicClass, QexPLMType*& oType);

    // Mask 0 stands for DEFAULT (64).
    static short _ReplaceNULLByDefaultMask(short mask) { return mask == 0 ? short(64) : mask; }

    HQMIDicClass* _DicClass = nullptr;                 // one reference
    HQMIDicRelationClass* _DicRelationClass = nullptr; // one reference
    HQMIDicMgr* _DicMgr = nullptr;                     // one reference, may be null
    std::unique_ptr<QexString> _DomainId;
    QexUloKeyString _ModelerName;
    bool _Removed = false;
    short _Visible = 1;
    QexPLMTypeId _TypeId;
    QexPLMTypeId _SuperTypeId;
    QexPLMTypeId _SuperTypeIdNoRestriction;
    // Entry 0 is the type's own dictionary object, entry i+1 the parent of entry i; one reference each.
    QexBaseUnknown** _Ancestors = nullptr;
    int _AncestorsCapacity = 0;
    int _AncestorsCount = 0;
    QexPLMTypeIdMode _TypeIdMode = QexPLMTypeIdMode_Restricted;
    HRESULT _SuperTypeResult = S_FALSE;
    HRESULT _SuperTypeResultNoRestriction = S_FALSE;
    int _Level = -1;
    int _ObjectNature = -1;
    int _RelationNature = -1;
    QexPLMCoreType _CoreType = PLMCoreTypeNone;
    int _IsExtension = -1;
    bool _MetaTypeDone = false;
    PLMMetaType _MetaType = UnknownMetaType;
    bool _MinorVersionable = false;
    bool _CoreTypeDone = false;
    bool _CacheInstance = false;

    // Attribute cache (QexPLMTypeAttributes.cpp, QexPLMTypeIdentifierAttributes.cpp).
    HRESULT _AddAttribute(short iBits, HQMIDicUsingAttributeMask* iUam, int iOrder,
                          const QexUloArray<QexUnicodeString>& iOperators);
    HRESULT AddAttribute(short iBits, HQMIDicUsingAttributeMask* iUam,
                         const QexUloArray<QexUnicodeString>& iOperators);
    QexPLMAttributeInternal* _QueryAttribute(const QexUloKeyString& iName) const;
    HRESULT _GetMaskedAttr(const QexUloKeyString& iName, QexPLMAttributeInternal*& oRecord);
    HRESULT _GetMaskedAndUnmaskedAttr(const QexUloKeyString& iName, HQMIDicElement*& oElement);
    void _Dump(short iMask, const QexString& iAttributeName);

    HRESULT GetListOfUKId(QexListValQexUnicodeString& oNames);
    HRESULT GetTypesAndAttributesFromUKId(const QexUnicodeString& iKey, QexUloList<QexPLMType>& oTypes,
                                          QexUloList<QexPLMAttribute>& oAttributes);
    HRESULT
    GetTypesAndAttributesFromUKId(const QexUnicodeString& iKey, QexUloList<QexPLMAttribute>& oAttributes,
                                  QexUloOrderedSet<QexPLMType*>& oExtensions,
                                  QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& oByExtension);
    HRESULT _Convert(QexUloOMap<QexUnicodeString, HQMIDicUniqueKey*>& oKeys);
    // One identifier-set attribute resolved to the type that declares it, and its DEFAULT facade.
    HRESULT ResolveIdentifierAttribute(HQMIDicSimple* iSimple, const unsigned char* iAcceptExtensions,
                                       QexPLMType*& oType, QexPLMAttribute*& oAttribute, bool& oExtension);

    QexPLMTypeAttrCache _AttrCache;

    // Relations and path types.
    friend class QexPLMStrongRelationshipLoader;
    friend class QexPLMRelation;
    enum QexPLMKindOfPath : int { LocalPaths = 1, GlobalPaths = 2, AllPaths = 3 };
    struct RelationCacheDeleter {
        void operator()(QexPLMTypeRelationCache* cache) const;
    };
    QexPLMTypeRelationCache& RelationCache();
    bool HasRelationList() const;
    HRESULT _ComputeSubRelation();
    HRESULT _ComputePathTypeH(QexPLMKindOfPath iKind);
    HRESULT ExtensionReset(HRESULT (HQMIDicExtension::*question)(), bool& oReset);
    std::unique_ptr<QexPLMTypeRelationCache, RelationCacheDeleter> _relationCache;
};
