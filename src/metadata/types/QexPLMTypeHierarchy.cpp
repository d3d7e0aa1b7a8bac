// The ancestor table, inheritance tests and super types of a type.
#include <havrel/QexPLMType.h>

#include <new>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMTypeLoadSettings.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMTypeH.h>

namespace {

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;
// Slots added at a time: the 11th ancestor moves the table from 10 slots to 20.
constexpr int kTableGrowth = 10;

} // namespace

// Gives the pointer under which a dictionary object is stored and looked up. InheritsFrom compares
// bare pointers, so table entries and search keys must both come from here, with the same
// relationClass value for the same kind of object.
QexBaseUnknown* QexPLMType::AncestorKey(QexBaseUnknown* dicObject, bool relationClass) const {
    if (!dicObject)
        return nullptr;
    // For classes the choice also depends on _IsExtension of this type. It must be settled before
    // the first entry is made, or entries and later keys could be of different sorts.
    const bool impl = relationClass ? QexPLMTypeLoadSettings::DisableTiechain()
                                    : QexPLMTypeLoadSettings::DisableTiechain() || _IsExtension == 1;
    return impl ? dicObject->GetImpl() : dicObject;
}

// Gives back the references taken by AppendAncestor. The null pointer left in _Ancestors is what
// tells the other methods that the table has to be computed.
void QexPLMType::FreeTable() {
    for (int i = 0; i < _AncestorsCount; ++i)
        if (_Ancestors[i])
            _Ancestors[i]->Release();
    delete[] _Ancestors;
    _Ancestors = nullptr;
    _AncestorsCapacity = 0;
    _AncestorsCount = 0;
}

// Adds one entry at the end and takes a reference on it. The 1001st entry is refused with
// E_UNEXPECTED, which ends the walk in ComputeTable when the parents form a cycle.
HRESULT QexPLMType::AppendAncestor(QexBaseUnknown* entry) {
    if (_AncestorsCount >= kMaxDepth) {
        QEX_CHECK(_AncestorsCount < kMaxDepth);
        return E_UNEXPECTED;
    }
    if (_AncestorsCount == _AncestorsCapacity) {
        QexBaseUnknown** grown = new (std::nothrow) QexBaseUnknown*[_AncestorsCapacity + kTableGrowth]();
        if (!grown)
            return E_FAIL;
        // The pointers move with their references, so the counts do not change.
        for (int i = 0; i < _AncestorsCount; ++i)
            grown[i] = _Ancestors[i];
        delete[] _Ancestors;
        _Ancestors = grown;
        _AncestorsCapacity += kTableGrowth;
    }
    // A null entry still takes a slot, so that positions keep matching the distance from the type.
    // FreeTable and InheritsFrom allow for it.
    if (entry)
        entry->AddRef();
    _Ancestors[_AncestorsCount++] = entry;
    return S_OK;
}

// Fills the table from the type upwards: entry 0 is the type itself, entry 1 its direct parent.
// For a class C with parent B, where B derives from relation class R, the table is C, B, R. It
// must be called only while there is no table.
HRESULT QexPLMType::ComputeTable() {
    if (_Ancestors)
        return E_FAIL;
    _Ancestors = new (std::nothrow) QexBaseUnknown*[kTableGrowth]();
    if (!_Ancestors)
        return E_FAIL;
    _AncestorsCapacity = kTableGrowth;
    // AncestorKey below reads _IsExtension, so it has to be known before the first entry is
    // appended.
    if (_DicClass && _IsExtension == -1)
        IsExtension();

    HRESULT hr = S_OK;
    HQMIDicRelationClass_var relation;
    if (_DicRelationClass) {
        relation = _DicRelationClass;
    } else if (_DicClass) {
        HQMIDicClass_var current(_DicClass);
        while (current && SUCCEEDED(hr)) {
            hr = AppendAncestor(AncestorKey(current, false));
            if (FAILED(hr))
                break;
            HQMIDicClass_var parent;
            // The result is not tested: an empty parent ends the class chain. Only then is a
            // parent relation class asked for, so relation stays empty until the topmost class is
            // reached.
            current->GetParentClass(parent.Out());
            if (parent.IsEmpty())
                current->GetParentRelationClass(relation.Out());
            current = parent;
        }
    }
    // Serves both starts: a relation type enters with its own class, a class type with the
    // relation class found above its topmost class, if there is one.
    while (relation && SUCCEEDED(hr)) {
        hr = AppendAncestor(AncestorKey(relation, true));
        if (FAILED(hr))
            break;
        HQMIDicRelationClass_var parent;
        relation->GetParentRelationClass(parent.Out());
        relation = parent;
    }
    // A partial table would answer later tests wrongly: the next call builds it again.
    if (FAILED(hr))
        FreeTable();
    return hr;
}

// S_OK when other is this type or one of its ancestors. A plain no is E_FAIL, the same code as
// several errors, which IsKindOf turns into S_FALSE.
HRESULT QexPLMType::InheritsFrom(const QexPLMType* other) {
    // Tested first, so that a type without a dictionary class still counts as inheriting from
    // itself.
    if (CheckEquality(other) == S_OK)
        return S_OK;
    if (!_DicClass && !_DicRelationClass)
        return E_FAIL;
    if (!other)
        return E_INVALIDARG;
    // The parents of a relation class are relation classes, so a plain class cannot be among them
    // and no table is needed.
    if (_DicRelationClass && !other->_DicRelationClass)
        return E_FAIL;
    if (!_Ancestors) {
        const HRESULT hr = ComputeTable();
        if (FAILED(hr))
            return hr;
    }
    // The key is made by this object and not by other, so it follows the same _IsExtension as the
    // table entries.
    QexBaseUnknown* key = nullptr;
    if (_DicRelationClass)
        key = AncestorKey(other->_DicRelationClass, true);
    else if (other->_DicClass)
        key = AncestorKey(other->_DicClass, false);
    else
        key = AncestorKey(other->_DicRelationClass, true);
    // The test on key keeps a null key from matching a null entry.
    for (int i = 0; i < _AncestorsCount; ++i)
        if (_Ancestors[i] == key && key)
            return S_OK;
    return E_FAIL;
}

HRESULT QexPLMType::IsKindOf(const QexPLMTypeH& type) const {
    if (type.IsNull())
        return S_FALSE;
    QexPLMType* resolved = type.GivePLMType();
    if (!resolved) {
        QEX_CHECK(resolved);
        return E_UNEXPECTED;
    }
    // The ancestor table fills on first use: logically constant.
    const HRESULT hr = const_cast<QexPLMType*>(this)->InheritsFrom(resolved);
    // GivePLMType handed over a reference. It is dropped once the comparison is done, before the
    // result is examined.
    resolved->Release();
    if (hr == E_INVALIDARG) {
        QEX_CHECK(hr != E_INVALIDARG);
        return E_UNEXPECTED;
    }
    return hr == S_OK ? S_OK : S_FALSE;
}

bool QexPLMType::KindOfType(const QexPLMType* other) const {
    return other && IsKindOf(QexPLMTypeH(other)) == S_OK;
}

// Expects oType to be null on entry and hands the caller a reference on the direct parent. The
// parent is read from the ancestor table and then asked for by name from the metadata service.
HRESULT QexPLMType::GetSuperType(QexPLMType*& oType) {
    if (oType)
        return E_INVALIDARG;
    if (!_Ancestors) {
        const HRESULT hr = ComputeTable();
        if (FAILED(hr))
            return hr;
    }
    // Entry 0 is the type itself, so fewer than two entries means there is no parent.
    if (_AncestorsCount < 2)
        return E_FAIL;
    QexBaseUnknown* parent = _Ancestors[1];
    QexUnicodeString name;
    HRESULT hr = E_FAIL;
    // Starts with the classification of this type, which suits a parent of the same kind. It
    // changes below only when a class has a relation class as parent.
    QexPLMTypeId_Classification classification = GetClassification();
    if (!_DicRelationClass) {
        HQMIDicClass_var asClass;
        if (SUCCEEDED(QexPLMDicQuery(parent, asClass))) {
            hr = asClass->GetName(name);
        } else {
            HQMIDicRelationClass_var asRelation;
            if (SUCCEEDED(QexPLMDicQuery(parent, asRelation))) {
                hr = asRelation->GetName(name);
                // A class deriving from a relation class: the parent is a relation type.
                classification = QexPLMTypeId_ClassifRelationClass;
            }
        }
    } else {
        HQMIDicRelationClass_var asRelation;
        if (SUCCEEDED(QexPLMDicQuery(parent, asRelation)))
            hr = asRelation->GetName(name);
    }
    if (FAILED(hr))
        return E_FAIL;
    QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
    if (!service)
        return E_FAIL;
    return service->GetPLMType(QexPLMTypeId(classification, name.str()), &oType, QexPLMRepositoryName::Null,
                               true);
}

// Remembers its answer separately for each identifier mode, because the same parent may be refused
// in restricted mode and named without restriction.
HRESULT QexPLMType::GetSuperType(QexPLMTypeId* oTypeId) {
    if (!_DicClass && !_DicRelationClass)
        return E_FAIL;
    if (!oTypeId)
        return E_INVALIDARG;
    const bool restricted = _TypeIdMode != QexPLMTypeIdMode_NoRestriction;
    HRESULT& result = restricted ? _SuperTypeResult : _SuperTypeResultNoRestriction;
    QexPLMTypeId& id = restricted ? _SuperTypeId : _SuperTypeIdNoRestriction;
    // S_FALSE marks a slot not yet computed. The value stored below is either S_OK or a failure,
    // so failures are remembered too and the dictionary is not asked again.
    if (result != S_FALSE) {
        *oTypeId = id;
        return result;
    }
    HQMIDicGenericClass_var parent;
    HRESULT hr = S_OK;
    if (_DicRelationClass) {
        HQMIDicRelationClass_var relation;
        hr = _DicRelationClass->GetParentRelationClass(relation.Out());
        parent = relation.Get();
    } else {
        HQMIDicClass_var parentClass;
        hr = _DicClass->GetParentClass(parentClass.Out());
        if (parentClass) {
            parent = parentClass.Get();
        } else if (SUCCEEDED(hr)) {
            HQMIDicRelationClass_var relation;
            hr = _DicClass->GetParentRelationClass(relation.Out());
            parent = relation.Get();
        }
    }
    QexPLMTypeId found;
    if (parent)
        hr = _GetTypeIdFromGenericClass(parent, found);
    // A type without a parent arrives here with hr S_OK and a null identifier, and that becomes
    // E_FAIL.
    result = FAILED(hr) ? hr : (found.IsNull() ? E_FAIL : S_OK);
    id = found;
    *oTypeId = id;
    return result;
}

// Climbs from other until it meets a type this one derives from, so it returns the nearest common
// ancestor. With this D under B under A, and other E under C under B, the walk tries C, then B,
// and returns B, not A. The caller gets a reference in oType.
HRESULT QexPLMType::GetHighestCommonAncestor(QexPLMType* other, QexPLMType*& oType) {
    if (!other || oType)
        return E_INVALIDARG;
    if (CheckEquality(other) == S_OK) {
        AddRef();
        oType = this;
        return S_OK;
    }
    if (KindOfType(other)) {
        other->AddRef();
        oType = other;
        return S_OK;
    }
    if (other->KindOfType(this)) {
        AddRef();
        oType = this;
        return S_OK;
    }
    QexPLMType* current = other;
    current->AddRef();
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        QexPLMType* super = nullptr;
        const HRESULT hr = current->GetSuperType(super);
        // Released after its parent has been fetched, so the walk holds one reference at a time.
        current->Release();
        if (FAILED(hr) || !super)
            return E_FAIL;
        if (KindOfType(super)) {
            // The reference from GetSuperType passes to the caller, hence no AddRef or Release
            // here.
            oType = super;
            return S_OK;
        }
        current = super;
    }
    // The walk used up its steps, and current still holds the last parent fetched.
    current->Release();
    QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
    return E_UNEXPECTED;
}
