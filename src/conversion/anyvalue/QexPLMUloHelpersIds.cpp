// Identifiers, type identifiers and semantic relations in holder objects, and identifier texts.
#include <vector>

#include <qex/QexCheck.h>
#include <qex/QexIVDUloHelpers.h>

#include "QexPLMUloHelpers.h"
#include "QexPLMUloPLMIDHolder.h"
#include "QexPLMUloSemanticRelationHolder.h"
#include "QexPLMUloTypeIdHolder.h"

namespace {

// A single kind-12 value holding the holder; the value keeps one reference, ours is released.
template <class Holder> QexUloAny HolderValue(Holder* holder) {
    // The third argument picks the shape: false here for one value, true in SetMany for a list.
    // SetInterface must come before Release, as the creating reference is the only thing keeping
    // the new holder alive until then.
    QexUloAny value = QexUloAny::BuildDefaultValue(QexUloKind_Reference, QexUloKind_Unset, false);
    value.SetInterface(holder);
    holder->Release();
    return value;
}

// The value is complete, with its own copy of the id, before the target is cleared, so an id that
// lives inside the target's old content is still valid when it is copied.
template <class Holder, class Id> HRESULT SetOne(QexUloAny& any, const Id& id) {
    QexUloAny value = HolderValue(new Holder(id));
    any.Unset();
    any = std::move(value);
    return S_OK;
}

// The list is built aside and moved in at the end, so a failed Append leaves the target as it was.
// An empty list is no error and changes nothing: the target keeps its old content.
template <class Holder, class List> HRESULT SetMany(QexUloAny& any, const List& ids) {
    if (ids.Size() == 0)
        return S_OK;
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_Reference, QexUloKind_Unset, true);
    // Each id gets a holder of its own in the list's order, and an id given twice makes two
    // entries.
    for (const auto& id : ids) {
        const HRESULT hr = list.Append(HolderValue(new Holder(id)));
        if (FAILED(hr))
            return hr;
    }
    any = std::move(list);
    return S_OK;
}

// The holder at a position, with one reference for the caller, or the code to answer.
template <class Holder> HRESULT HolderAt(const QexUloAny& any, int index, const GUID& iid, Holder*& out) {
    // Positions count from 1. With three holders, 0 and 4 answer E_INVALIDARG and 1 to 3 go on; a
    // value that is empty or of another kind answers E_FAIL for index 1 and above.
    out = nullptr;
    if (index < 1)
        return E_INVALIDARG;
    const int n = any.GetSize();
    if (any.GetKind() != QexUloKind_Reference || n == 0)
        return E_FAIL;
    if (index > n)
        return E_INVALIDARG;
    QexUloAny element;
    if (FAILED(any.GetElement(index, element)) || element.GetKind() != QexUloKind_Reference ||
        element.GetSize() != 1)
        return E_FAIL;
    IUnknown* pointer = nullptr;
    if (FAILED(element.GetInterface(&pointer)) || !pointer)
        return E_FAIL;
    void* holder = nullptr;
    // The holder type is proved here: a reference to some other object does not answer this
    // identifier and ends in E_FAIL. On success the reference added by QueryInterface is the one
    // passed to the caller, while the one from GetInterface is given back at once.
    const HRESULT hr = pointer->QueryInterface(iid, &holder);
    pointer->Release();
    if (FAILED(hr) || !holder)
        return E_FAIL;
    out = static_cast<Holder*>(static_cast<QexUloSharable*>(holder));
    return S_OK;
}

template <class Holder, class Id, class Read>
HRESULT GetOne(const QexUloAny& any, Id& out, int index, const GUID& iid, Read read) {
    // Resetting first means that a failure leaves a default id, not the caller's earlier one.
    out = Id();
    Holder* holder = nullptr;
    const HRESULT hr = HolderAt(any, index, iid, holder);
    if (FAILED(hr))
        return hr;
    // The reader may return a reference into the holder, so the copy has to be taken before
    // Release.
    out = read(*holder);
    holder->Release();
    return S_OK;
}

template <class Holder, class List, class Read>
HRESULT GetMany(const QexUloAny& any, List& out, const GUID& iid, Read read) {
    // An unset value of size 0 reads as an empty list with S_OK. Otherwise the positions are read
    // in order up to the first failure, and ids read until then stay in the output: if the second
    // of three fails, one remains.
    out.RemoveAll();
    if (any.IsUnset())
        return any.GetSize() == 0 ? S_OK : E_FAIL;
    const int n = any.GetSize();
    if (any.GetKind() != QexUloKind_Reference || n == 0)
        return E_FAIL;
    for (int i = 1; i <= n; ++i) {
        typename List::value_type id;
        const HRESULT hr = GetOne<Holder>(any, id, i, iid, read);
        if (FAILED(hr))
            return hr;
        out.Append(id);
    }
    return S_OK;
}

// The result refers to the holder's own member and is good only while the caller holds a reference
// to that holder.
const QexPLMID& ReadPLMID(const QexPLMUloPLMIDHolder& h) {
    return h.GetPLMID();
}
const QexPLMTypeId& ReadTypeId(const QexPLMUloTypeIdHolder& h) {
    return h.GetPLMTypeId();
}

enum class IdPart { Physical, Logical, Major };

HRESULT IdText(const QexPLMID& id, IdPart part, QexUnicodeString& text) {
    QexPLMID_Simple simple;
    // Only an identifier with a single elementary part has these texts; for others the error is
    // returned and the text is left alone.
    const HRESULT hr = QexPLMUloHelpers::_GetSimplePlmid(id, simple);
    if (FAILED(hr))
        return hr;
    switch (part) {
    case IdPart::Physical:
        text = simple.GetPhysicalId().ToString();
        break;
    case IdPart::Logical:
        text = simple.GetLogicalId().ToString();
        break;
    case IdPart::Major:
        text = simple.GetMajorId().ToString();
        break;
    }
    return S_OK;
}

HRESULT SetIdText(QexUloAny& any, const QexPLMID& id, IdPart part) {
    QexUnicodeString text;
    // The text is made first, so an id that cannot be reduced leaves the any-value unchanged.
    const HRESULT hr = IdText(id, part, text);
    if (FAILED(hr))
        return hr;
    return QexIVDUloHelpers::SetString(any, text);
}

} // namespace

HRESULT QexPLMUloHelpers::SetPLMID(QexUloAny& any, const QexPLMID& id) {
    return SetOne<QexPLMUloPLMIDHolder>(any, id);
}
HRESULT QexPLMUloHelpers::SetPLMID(QexUloAny& any, const QexListValQexPLMID& ids) {
    return SetMany<QexPLMUloPLMIDHolder>(any, ids);
}
HRESULT QexPLMUloHelpers::GetPLMID(const QexUloAny& any, QexPLMID& out, int index) {
    // Holder type, interface identifier and reader must belong together, because HolderAt casts to
    // the holder type on the strength of the identifier alone.
    return GetOne<QexPLMUloPLMIDHolder>(any, out, index, IID_QexPLMUloPLMIDHolder, ReadPLMID);
}
HRESULT QexPLMUloHelpers::GetPLMID(const QexUloAny& any, QexListValQexPLMID& out) {
    return GetMany<QexPLMUloPLMIDHolder>(any, out, IID_QexPLMUloPLMIDHolder, ReadPLMID);
}
HRESULT QexPLMUloHelpers::SetPLMTypeId(QexUloAny& any, const QexPLMTypeId& id) {
    return SetOne<QexPLMUloTypeIdHolder>(any, id);
}
HRESULT QexPLMUloHelpers::SetPLMTypeId(QexUloAny& any, const QexListValQexPLMTypeId& ids) {
    return SetMany<QexPLMUloTypeIdHolder>(any, ids);
}
HRESULT QexPLMUloHelpers::GetPLMTypeId(const QexUloAny& any, QexPLMTypeId& out, int index) {
    return GetOne<QexPLMUloTypeIdHolder>(any, out, index, IID_QexPLMUloTypeIdHolder, ReadTypeId);
}
HRESULT QexPLMUloHelpers::GetPLMTypeId(const QexUloAny& any, QexListValQexPLMTypeId& out) {
    return GetMany<QexPLMUloTypeIdHolder>(any, out, IID_QexPLMUloTypeIdHolder, ReadTypeId);
}
HRESULT QexPLMUloHelpers::SetSemanticRelation(QexUloAny& any, const QexPLMSemanticRelation& relation) {
    return SetOne<QexPLMUloSemanticRelationHolder>(any, relation);
}
HRESULT QexPLMUloHelpers::GetSemanticRelation(const QexUloAny& any, QexPLMSemanticRelation*& out, int index) {
    // The output must come in null, so that no object the caller still owns is overwritten. On
    // success the caller owns the new relation; on failure the pointer stays null.
    if (!QEX_CHECK(out == nullptr))
        return E_INVALIDARG;
    QexPLMUloSemanticRelationHolder* holder = nullptr;
    const HRESULT hr = HolderAt(any, index, IID_QexPLMUloSemanticRelationHolder, holder);
    if (FAILED(hr))
        return hr;
    out = new QexPLMSemanticRelation(holder->GetSemanticRelation());
    holder->Release();
    return S_OK;
}

HRESULT QexPLMUloHelpers::_GetSimplePlmid(const QexPLMID& id, QexPLMID_Simple& out) {
    // Two conditions must hold: the id is not complex, and its elementary path has exactly one
    // entry. Either one failing gives E_UNEXPECTED, and the output is written only at the end.
    if (!QEX_CHECK(!id.IsComplex()))
        return E_UNEXPECTED;
    std::vector<QexPLMID_Simple> path;
    const HRESULT hr = id.GetElementaryPath(path);
    if (FAILED(hr))
        return hr;
    if (path.size() != 1)
        return E_UNEXPECTED;
    out = path.front();
    return S_OK;
}

HRESULT QexPLMUloHelpers::SetPhysicalId(QexUloAny& any, const QexPLMID& id) {
    return SetIdText(any, id, IdPart::Physical);
}
HRESULT QexPLMUloHelpers::SetLogicalId(QexUloAny& any, const QexPLMID& id) {
    return SetIdText(any, id, IdPart::Logical);
}
HRESULT QexPLMUloHelpers::SetMajorId(QexUloAny& any, const QexPLMID& id) {
    return SetIdText(any, id, IdPart::Major);
}
HRESULT QexPLMUloHelpers::SetPhysicalId(QexUloAny& any, const QexListValQexPLMID& ids) {
    // All texts are collected before the any-value is touched, so one unusable id refuses the
    // whole list. Unlike SetMany, an empty list is still passed on to SetString.
    QexListValQexUnicodeString texts;
    for (const QexPLMID& id : ids) {
        QexUnicodeString text;
        const HRESULT hr = IdText(id, IdPart::Physical, text);
        if (FAILED(hr))
            return hr;
        texts.Append(text);
    }
    return QexIVDUloHelpers::SetString(any, texts);
}
