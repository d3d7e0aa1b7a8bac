// Whether a type is an extension, and which types an extension extends.
#include <havrel/QexPLMType.h>

#include <string>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMTypeIdModeGuard.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMRepositoryName.h>

namespace {

// The scopes of an extension, released with the list.
struct Scopes {
    // Filled by GetScopes. The destructor releases it on each way out of the method that holds it,
    // early returns included.
    HQMIDicList list;
    ~Scopes() { HQMIDicReleaseList(list); }
};

// File and line come from the caller, so the report points at the failing test and not at this
// helper.
void Failed(const char* text, const char* file, int line) {
    QexAssertionFailed(text, file, line);
}

} // namespace

// Decides by the kind of the dictionary class and keeps the answer in _IsExtension: -1 not yet
// known, 0 no, 1 yes. AncestorKey reads that field directly, which is why ComputeTable calls this
// method first. S_OK says only that the type is an extension: *oExtended can still be the null
// identifier.
HRESULT QexPLMType::IsExtension(QexPLMTypeId* oExtended) {
    if (!oExtended && _IsExtension != -1)
        return _IsExtension == 1 ? S_OK : S_FALSE;
    if (_CacheInstance)
        return CacheInstanceNameHolds() ? S_FALSE : E_UNEXPECTED;
    if (_DicRelationClass)
        return S_FALSE;
    if (!_DicClass)
        return E_FAIL;
    // Stored before the kind test, so that a negative answer is remembered too. HQMDicINTERFACE
    // counts as no here, although ListExtendedType accepts it.
    _IsExtension = 0;
    if (_DicClass->GetType() != HQMDicEXTENSION)
        return S_FALSE;
    _IsExtension = 1;
    if (!oExtended)
        return S_OK;
    *oExtended = QexPLMTypeId_Null;
    HQMIDicExtension_var extension;
    if (FAILED(QexPLMDicQuery(_DicClass, extension))) {
        Failed("Bad data structure", __FILE__, __LINE__);
        return S_OK;
    }
    Scopes scopes;
    // One output cannot name several types: an extension with two scopes gives S_OK and a null
    // identifier. ListExtendedType gives them all.
    if (FAILED(extension->GetScopes(scopes.list)) || scopes.list.Size() != 1)
        return S_OK;
    // The list counts from 1, so this is its single element.
    HQMIDicElement* scope = scopes.list[1];
    HQMIDicClass_var asClass;
    HQMIDicRelationClass_var asRelation;
    if (!scope) {
        Failed("Bad data structure", __FILE__, __LINE__);
    } else if (SUCCEEDED(QexPLMDicQuery(scope, asClass))) {
        // The result is not tested. The conversion runs in the type's current identifier mode, and
        // a refusal leaves the null identifier set above.
        _GetTypeIdFromGenericClass(asClass, *oExtended);
    } else if (SUCCEEDED(QexPLMDicQuery(scope, asRelation))) {
        _GetTypeIdFromGenericClass(asRelation, *oExtended);
    } else {
        Failed("Bad data structure", __FILE__, __LINE__);
    }
    return S_OK;
}

// Wants an empty list and appends in scope order. After a failure halfway, the identifiers already
// appended stay in oIds, so the list is complete only with S_OK.
HRESULT QexPLMType::ListExtendedType(QexListValQexPLMTypeId& oIds) {
    if (!oIds.IsEmpty())
        return E_INVALIDARG;
    if (!_DicClass)
        return E_FAIL;
    // In restricted mode a scope that is a base or abstract class would get no identifier, and the
    // whole call would fail on it.
    QexPLMTypeIdModeGuard guard(_TypeIdMode, QexPLMTypeIdMode_NoRestriction);

    const HQMDicTYPE kind = _DicClass->GetType();
    if (kind != HQMDicINTERFACE && kind != HQMDicEXTENSION)
        return S_FALSE;
    HQMIDicExtension_var extension;
    if (FAILED(QexPLMDicQuery(_DicClass, extension))) {
        Failed("QI on HQMIDicExtension has failed.", __FILE__, __LINE__);
        return E_FAIL;
    }
    Scopes scopes;
    if (FAILED(extension->GetScopes(scopes.list))) {
        Failed("HQMIDicExtension::GetScopes has failed.", __FILE__, __LINE__);
        return E_FAIL;
    }
    if (scopes.list.IsEmpty())
        return E_FAIL;
    for (HQMIDicElement* scope : scopes.list) {
        if (!scope) {
            Failed("GetScopes has returned a list that contains empty elements", __FILE__, __LINE__);
            return E_FAIL;
        }
        // The four interfaces are tried in order. Path types and sub-relationships are accepted
        // but add no identifier: a class scope followed by a path type scope gives S_OK and one
        // entry.
        HQMIDicClass_var asClass;
        HQMIDicRelationClass_var asRelation;
        HQMIDicPathType_var asPathType;
        HQMIDicSubRelationship_var asSubRelationship;
        QexPLMTypeId id;
        if (SUCCEEDED(QexPLMDicQuery(scope, asClass))) {
            // The null test is needed besides the result: the conversion also returns S_OK without
            // writing an identifier when the class has no package or modeler name.
            if (FAILED(_GetTypeIdFromGenericClass(asClass, id)) || id.IsNull()) {
                Failed("No type identifier info on IDicClass", __FILE__, __LINE__);
                return E_FAIL;
            }
            oIds.Append(id);
        } else if (SUCCEEDED(QexPLMDicQuery(scope, asRelation))) {
            if (FAILED(_GetTypeIdFromGenericClass(asRelation, id)) || id.IsNull()) {
                Failed("No type identifier info on IDicRelationClass", __FILE__, __LINE__);
                return E_FAIL;
            }
            oIds.Append(id);
        } else if (FAILED(QexPLMDicQuery(scope, asPathType)) &&
                   FAILED(QexPLMDicQuery(scope, asSubRelationship))) {
            const std::string text =
                "***ERROR*** QexPLMType::ListExtendedType. QI on "
                "HQMIDicClass/HQMIDicRelationClass/HQMIDicPathType has failed for type " +
                _id.GetText().str();
            Failed(text.c_str(), __FILE__, __LINE__);
            return E_FAIL;
        }
    }
    return S_OK;
}

namespace {

// The extended types one by one, as the metadata service gives them (one reference each).
template <class Add> HRESULT ForEachExtendedType(QexPLMType& type, Add add) {
    QexListValQexPLMTypeId ids;
    HRESULT hr = type.ListExtendedType(ids);
    // Compared with S_OK and not with FAILED, so S_FALSE for a type that extends nothing also
    // reaches the caller before the service is asked.
    if (hr != S_OK)
        return hr;
    QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
    if (!service)
        return E_FAIL;
    for (const QexPLMTypeId& id : ids) {
        QexPLMType* extended = nullptr;
        hr = service->GetPLMType(id, &extended, QexPLMRepositoryName::Null, true);
        if (FAILED(hr) || !extended)
            return E_FAIL;
        // The reference from GetPLMType passes to add, which must keep or release it. If a later
        // identifier fails, the types added before it stay in the caller's list.
        add(extended);
    }
    return S_OK;
}

} // namespace

HRESULT QexPLMType::ListExtendedType(QexListPtrQexPLMType& oTypes) {
    // Nothing is released here: each reference goes on to the caller together with the pointer.
    return ForEachExtendedType(*this, [&](QexPLMType* extended) { oTypes.Append(extended); });
}

HRESULT QexPLMType::ListExtendedType(QexUloList<QexPLMType>& oTypes) {
    return ForEachExtendedType(*this, [&](QexPLMType* extended) {
        // Append comes before Release, so the list holds the type before the service's reference
        // is given up.
        oTypes.Append(extended);
        extended->Release();
    });
}

HRESULT QexPLMType::IsIRPCExtension() {
    // Only a failure stops here. S_FALSE goes on, and the query below decides whether the class
    // offers the extension interface.
    if (FAILED(IsExtension()) || !_DicClass)
        return E_FAIL;
    HQMIDicExtension_var extension;
    if (FAILED(QexPLMDicQuery(_DicClass, extension)))
        return E_FAIL;
    return extension->IsIRPC() == S_OK ? S_OK : S_FALSE;
}

HRESULT QexPLMType::HasPossibleExtension() {
    if (!_DicMgr)
        return E_FAIL;
    // Compared with S_FALSE, so both an extension and a type whose test failed are reported as
    // having no possible extension.
    if (IsExtension() != S_FALSE)
        return S_FALSE;
    QexListValQexUnicodeString names;
    const HRESULT hr = _DicMgr->ListPossibleExtensions(_id.GetText(), names);
    if (FAILED(hr))
        return hr;
    return names.IsEmpty() ? S_FALSE : S_OK;
}
