/*
 * Describes one relation of a PLM type: its name, the type it starts from, its target types and
 * what the dictionary says about it. It can be built from plain names, over a dictionary
 * relationship or over a sub-relationship, and the methods choose their answer by which of the two
 * dictionary pointers is set. The source and target types are not held as objects: the
 * constructors store their identifiers, and To() turns the target identifiers back into types
 * through the metadata service. A missing target list and an empty one mean different things,
 * which TargetCount and UpdateTargets rely on.
 */
#include <havrel/QexPLMRelation.h>

#include <atomic>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMPathTypeHLoader.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeIdModeGuard.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexMetaClass.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexSemanticRelationMetaData.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};

// A null element gives an empty name.
QexString NameOf(HQMIDicElement* element) {
    QexUnicodeString name;
    if (element)
        element->GetName(name);
    return QexString(name.str());
}

// Brings the pointer list into the form AppendTargets takes, so both kinds of constructor share
// it.
QexUloList<QexPLMType> ListOf(const QexListPtrQexPLMType& types) {
    QexUloList<QexPLMType> list;
    for (int i = 1; i <= types.Size(); ++i)
        list.Append(types[i]);
    return list;
}

// The metadata value a failed read leaves: an empty type handle and three empty texts.
QexSemanticRelationMetaData EmptyMetaData() {
    return QexSemanticRelationMetaData(QexPLMTypeH(), QexUnicodeString(), QexUnicodeString(),
                                       QexUnicodeString());
}

} // namespace

QexPLMRelation::QexPLMRelation(const QexString& iName, QexIPLMProviderDesc* iProvider, QexPLMType* iFrom,
                               const QexUloList<QexPLMType>& iTargets)
    : QexPLMBaseObject(&iName, nullptr, iProvider) {
    SetFrom(iFrom);
    // Must exist before AppendTargets, which uses it without a test. It is created even for no
    // targets, which makes TargetCount answer -1 and not 0.
    _pTargetList = std::make_unique<QexListValQexPLMTypeId>();
    AppendTargets(iTargets, true);
}

QexPLMRelation::QexPLMRelation(const QexString* iName, const QexUnicodeString* iAlias,
                               QexIPLMProviderDesc* iProvider, QexPLMType* iFrom,
                               QexListPtrQexPLMType* iTargets)
    : QexPLMBaseObject(iName, iAlias, iProvider) {
    SetFrom(iFrom);
    // A null list leaves the relation without a target list (TargetCount 0), while an empty one
    // creates an empty list (TargetCount -1).
    if (iTargets) {
        _pTargetList = std::make_unique<QexListValQexPLMTypeId>();
        AppendTargets(ListOf(*iTargets), true);
    }
}

QexPLMRelation::QexPLMRelation(HQMIDicRelationship* iRelationship, QexIPLMProviderDesc* iProvider,
                               QexPLMType* iFrom, const QexUloList<QexPLMType>& iTargets)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    TakeRelationship(iRelationship);
    SetFrom(iFrom);
    _pTargetList = std::make_unique<QexListValQexPLMTypeId>();
    // Over a dictionary relationship the targets are named in whatever identifier mode each type
    // currently has, not in the unrestricted mode used by the constructors that take a name.
    AppendTargets(iTargets, false);
}

QexPLMRelation::QexPLMRelation(HQMIDicRelationship* iRelationship, QexIPLMProviderDesc* iProvider,
                               QexPLMType* iFrom, QexListPtrQexPLMType* iTargets)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    TakeRelationship(iRelationship);
    SetFrom(iFrom);
    if (iTargets) {
        _pTargetList = std::make_unique<QexListValQexPLMTypeId>();
        AppendTargets(ListOf(*iTargets), false);
    }
}

// No target list is made here, so To() gives no types and TargetCount gives 0.
QexPLMRelation::QexPLMRelation(HQMIDicSubRelationship* iSubRelationship, QexIPLMProviderDesc* iProvider,
                               QexPLMType* iFrom)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    if (iSubRelationship) {
        _pDicSubRelationship = iSubRelationship;
        _pDicSubRelationship->AddRef();
        _id = QexUloKeyString(NameOf(iSubRelationship));
        QexUnicodeString alias;
        iSubRelationship->GetAlias(alias);
        _alias = std::make_unique<QexUnicodeString>(alias);
    }
    SetFrom(iFrom);
}

QexPLMRelation::~QexPLMRelation() {
    if (_pDicRelationship)
        _pDicRelationship->Release();
    if (_pDicSubRelationship)
        _pDicSubRelationship->Release();
}

// Takes its own reference, released in the destructor, and reads name and alias from the
// dictionary object. A null relationship leaves the relation with neither name nor alias.
void QexPLMRelation::TakeRelationship(HQMIDicRelationship* iRelationship) {
    if (!iRelationship)
        return;
    _pDicRelationship = iRelationship;
    _pDicRelationship->AddRef();
    _id = QexUloKeyString(NameOf(iRelationship));
    QexUnicodeString alias;
    iRelationship->GetAlias(alias);
    _alias = std::make_unique<QexUnicodeString>(alias);
}

// Keeps the name and not the type, so the relation does not depend on the type's lifetime. GetId
// hands over a string that _pFromTypeName then owns. With a null type or a failed read the name
// stays unset, which the two From() methods report differently.
void QexPLMRelation::SetFrom(QexPLMType* iFrom) {
    if (!iFrom)
        return;
    QexString* name = nullptr;
    if (SUCCEEDED(iFrom->GetId(&name)))
        _pFromTypeName.reset(name);
}

void QexPLMRelation::AppendTargets(const QexUloList<QexPLMType>& iTargets, bool plainMode) {
    for (int i = 1; i <= iTargets.Size(); ++i) {
        QexPLMType* type = iTargets[i];
        // Null entries are dropped, so the stored list can be shorter than the one given.
        if (!type)
            continue;
        QexPLMTypeId id;
        if (plainMode) {
            // Targets are named by their plain identifier, base and abstract classes included.
            QexPLMTypeIdModeGuard guard(type->_TypeIdMode, QexPLMTypeIdMode_NoRestriction);
            type->GetTypeId(&id);
        } else {
            type->GetTypeId(&id);
        }
        _pTargetList->Append(id);
    }
}

QexMetaClass* QexPLMRelation::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMRelation", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMRelation));
}

const char* QexPLMRelation::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMRelation");
}

const GUID& QexPLMRelation::ClassId() {
    const QexMetaClass* meta = MetaObject();
    // Without a meta object the class identifier is GUID_NULL; in the same case IsAKindOf answers
    // 0.
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMRelation::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMRelation::IsA() const {
    return ClassName();
}

int QexPLMRelation::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

// Only a relation over a dictionary relationship has a tag; one over a sub-relationship gets
// E_FAIL like one built from names.
HRESULT QexPLMRelation::GetNLSTag(QexUnicodeString& oTag) {
    if (!_pDicRelationship)
        return E_FAIL;
    return _pDicRelationship->GetNLSTag(oTag);
}

// A missing source name is an error here, whereas the overload below returns S_OK and leaves the
// pointer null.
HRESULT QexPLMRelation::From(QexString& oName) {
    if (!_pFromTypeName)
        return E_INVALIDARG;
    oName = *_pFromTypeName;
    return S_OK;
}

HRESULT QexPLMRelation::From(QexString** oName) {
    // The pointer must come in null, so that a string the caller already owns is not lost. The
    // caller owns the new string.
    if (!oName || *oName)
        return E_INVALIDARG;
    if (_pFromTypeName)
        *oName = new QexString(*_pFromTypeName);
    return S_OK;
}

HRESULT QexPLMRelation::To(QexUloList<QexPLMType>& oTypes) {
    // The list must come in empty. A missing target list or metadata service is not an error: the
    // result is S_OK with no types, so the caller cannot tell these cases apart by the code.
    if (oTypes.Size() != 0)
        return E_INVALIDARG;
    if (!_pTargetList)
        return S_OK;
    QexIPLMCompMetaDataService* service = nullptr;
    if (FAILED(QexPLMComponentServices::GetMetaDataService(&service)) || !service)
        return S_OK;
    for (int i = 1; i <= _pTargetList->Size(); ++i) {
        QexPLMType* type = nullptr;
        service->GetPLMType((*_pTargetList)[i], &type,
                            QexPLMRepositoryName(static_cast<const char*>(nullptr)), true);
        // A target the service does not find is left out, so fewer types can come back than
        // TargetCount tells.
        if (type) {
            oTypes.Append(type);
            // Gives back the reference obtained from GetPLMType once the list has taken the type.
            type->Release();
        }
    }
    service->Release();
    return S_OK;
}

HRESULT QexPLMRelation::To(QexListPtrQexPLMType** oTypes) {
    if (!oTypes || *oTypes)
        return E_INVALIDARG;
    if (!_pTargetList)
        return S_OK;
    QexIPLMCompMetaDataService* service = nullptr;
    // oTypes is still null at this point, so a null list with S_OK means that there are no stored
    // targets or no service; past this line the caller gets a list to delete, even if it is empty.
    if (FAILED(QexPLMComponentServices::GetMetaDataService(&service)) || !service)
        return S_OK;
    *oTypes = new QexListPtrQexPLMType();
    for (int i = 1; i <= _pTargetList->Size(); ++i) {
        QexPLMType* type = nullptr;
        service->GetPLMType((*_pTargetList)[i], &type,
                            QexPLMRepositoryName(static_cast<const char*>(nullptr)), true);
        // Unlike the overload above, the reference from GetPLMType is not released here: it goes
        // out with the pointer in the list.
        if (type)
            (*oTypes)->Append(type);
    }
    service->Release();
    return S_OK;
}

HRESULT QexPLMRelation::TargetCount(int* oCount) {
    if (!oCount)
        return E_INVALIDARG;
    *oCount = 0;
    // Tells three cases apart: no list gives 0, an empty list gives -1, and a list of three
    // targets gives 3.
    if (_pTargetList)
        *oCount = _pTargetList->Size() == 0 ? -1 : _pTargetList->Size();
    return S_OK;
}

// Over a relationship, just the two strong relations named below are visible and others give
// S_FALSE; a sub-relationship is visible. E_FAIL means there is no dictionary object to judge by.
HRESULT QexPLMRelation::_IsHQMIDicVisible() {
    if (_pDicRelationship) {
        const std::string_view name = _id.GetText().str();
        return name == QexPLMStrongRelationshipId::sV_InstanceOf ||
                       name == QexPLMStrongRelationshipId::sV_Owner
                   ? S_OK
                   : S_FALSE;
    }
    return _pDicSubRelationship ? S_OK : E_FAIL;
}

HRESULT QexPLMRelation::IsVisible() {
    const HRESULT hr = _IsHQMIDicVisible();
    // A relation without a dictionary object counts as visible. S_FALSE is a success code, so it
    // passes through and still means hidden.
    return FAILED(hr) ? S_OK : hr;
}

HRESULT QexPLMRelation::_GetHQMIDicSRMD(QexSemanticRelationMetaData& oData) const {
    if (!_pDicSubRelationship)
        return E_FAIL;
    QexUnicodeString type, role, category;
    const HRESULT hr = _pDicSubRelationship->GetSRMetaData(type, role, category);
    // The type is passed as text and the type handle is left empty. The third text, called
    // category here, is the one QexPLMPathTypeInt stores as semantics. On failure oData keeps what
    // the caller put in it.
    if (SUCCEEDED(hr))
        oData = QexSemanticRelationMetaData(QexPLMTypeH(), type, role, category);
    return hr;
}

HRESULT QexPLMRelation::GetType(QexUnicodeString* oType) const {
    QexSemanticRelationMetaData data = EmptyMetaData();
    const HRESULT hr = _GetHQMIDicSRMD(data);
    // A null oType is allowed and turns the call into a test for metadata. The code of the
    // dictionary call is returned unchanged, while GetRole and GetCategory turn a success into
    // S_OK.
    if (SUCCEEDED(hr) && oType)
        *oType = data.GetType();
    return hr;
}

HRESULT QexPLMRelation::GetRole(QexUnicodeString* oRole) const {
    QexSemanticRelationMetaData data = EmptyMetaData();
    const HRESULT hr = _GetHQMIDicSRMD(data);
    if (FAILED(hr))
        return hr;
    if (oRole)
        *oRole = data.GetRole();
    return S_OK;
}

HRESULT QexPLMRelation::GetCategory(QexUnicodeString* oCategory) const {
    QexSemanticRelationMetaData data = EmptyMetaData();
    const HRESULT hr = _GetHQMIDicSRMD(data);
    if (FAILED(hr))
        return hr;
    if (oCategory)
        *oCategory = data.GetCategory();
    return S_OK;
}

HRESULT QexPLMRelation::_GetHQMIDicCardinality(int* oFirst, int* oSecond) {
    // Tested before the output pointers, so a relation without a dictionary object gives E_FAIL
    // even when they are null.
    if (!_pDicRelationship && !_pDicSubRelationship)
        return E_FAIL;
    if (!oFirst || !oSecond)
        return E_INVALIDARG;
    const HRESULT multi =
        _pDicRelationship ? _pDicRelationship->IsMultiValuated() : _pDicSubRelationship->IsMultiValuated();
    // A relation that is not multi-valued has the cardinality 1, 1. The code returned is that of
    // IsMultiValuated, so S_FALSE comes with valid numbers and callers should test with SUCCEEDED,
    // not against S_OK.
    if (multi != S_OK) {
        *oFirst = 1;
        *oSecond = 1;
        return multi;
    }
    if (_pDicRelationship) {
        _pDicRelationship->GetCardinality2(*oSecond);
        return _pDicRelationship->GetCardinality1(*oFirst);
    }
    _pDicSubRelationship->GetCardinality2(*oSecond);
    return _pDicSubRelationship->GetCardinality1(*oFirst);
}

HRESULT QexPLMRelation::GetCardinality(int* oFirst, int* oSecond) {
    return _GetHQMIDicCardinality(oFirst, oSecond);
}

unsigned char QexPLMRelation::IsSemanticRelation() {
    // Relations over a plain relationship, or over nothing, are not semantic; for a
    // sub-relationship the loader also looks at the types of its fathers.
    return _pDicSubRelationship ? QexPLMPathTypeHLoader::IsSemanticRelation(_pDicSubRelationship) : 0;
}

unsigned char QexPLMRelation::IsMultiValuated() {
    // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE is a success code too and
    // would count as multi-valued.
    if (_pDicRelationship)
        return _pDicRelationship->IsMultiValuated() == S_OK ? 1 : 0;
    if (_pDicSubRelationship)
        return _pDicSubRelationship->IsMultiValuated() == S_OK ? 1 : 0;
    return 0;
}

QexPLMStrongRelationshipId::eStrongRelId QexPLMRelation::GetRelId() {
    QexPLMStrongRelationshipId::eStrongRelId id = QexPLMStrongRelationshipId::eUnknown;
    // A name that cannot be converted gives eUnknown, whatever Convert may have left in id.
    if (FAILED(QexPLMStrongRelationshipId::Convert(_id, id)))
        return QexPLMStrongRelationshipId::eUnknown;
    return id;
}

// Merges the targets of another relation of the same name into this one; a different name changes
// nothing and gives S_FALSE.
HRESULT QexPLMRelation::UpdateTargets(QexPLMRelation& iOther) {
    if (!(_id == iOther._id))
        return S_FALSE;
    // Without a list on either side there is nothing to merge (the other's missing list leaves
    // this one as it is).
    if (!_pTargetList || !iOther._pTargetList)
        return S_OK;
    const int n = _pTargetList->Size();
    const int m = iOther._pTargetList->Size();
    // An empty list wins over a filled one, whichever side it is on: this one stays empty, or is
    // emptied just below when the other is. TargetCount then answers -1 for the merged relation.
    if (n == 0)
        return S_OK;
    if (m == 0) {
        _pTargetList->RemoveAll();
        return S_OK;
    }
    for (int j = 1; j <= m; ++j) {
        const QexPLMTypeId& id = (*iOther._pTargetList)[j];
        bool present = false;
        // Adds just the targets not yet here, after the existing ones: A, B merged with B, C
        // becomes A, B, C. The other relation is not changed.
        for (int i = 1; i <= n && !present; ++i)
            present = (*_pTargetList)[i] == id;
        if (!present)
            _pTargetList->Append(id);
    }
    return S_OK;
}
