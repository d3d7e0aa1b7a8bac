// Descendants, nearest ancestors, sibling reduction and identifier lists.
#include <havrel/QexPLMPrivateTypeServices.h>

#include <string>

#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeLevel.h>
#include <havrel/QexPLMUloCollectionsAdapters.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicGenericClass.h>
#include <qex/HQMIDicList.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>
#include <qex/QexUloSR.h>
#include <qex/QexZazidirLevel.h>

namespace {

void AbnormalEnd(const std::string& text) {
    QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
}

// Null at the root or on failure. A parent delivered along with a result other than S_OK still
// carries a reference, which is released here.
QexUloSR<QexPLMType> Parent(QexPLMType* type) {
    QexPLMType* parent = nullptr;
    QexUloSR<QexPLMType> held;
    if (type->GetSuperType(parent) == S_OK)
        held.Attach(parent);
    else if (parent)
        parent->Release();
    return held;
}

// Compares with CheckEquality and not by pointer, so a candidate matches even when it is another
// object for the same type.
bool Candidate(const QexUloSet<QexPLMType*>& candidates, const QexPLMType* type) {
    for (const QexPLMType* c : candidates)
        if (c && c->CheckEquality(type) == S_OK)
            return true;
    return false;
}

// S_OK when type is other or derives from it, S_FALSE when not, an error when the question fails.
HRESULT KindOf(QexPLMType* type, const QexPLMType* other) {
    if (type->CheckEquality(other) == S_OK)
        return S_OK;
    const HRESULT hr = type->InheritsFrom(other);
    if (hr == S_OK)
        return S_OK;
    // Only E_INVALIDARG counts as a failed question; every other result but S_OK is read as "does
    // not derive".
    return hr == E_INVALIDARG ? E_UNEXPECTED : S_FALSE;
}

} // namespace

// ClassifNone marks a number without a classification; GetChildren turns it into an error.
QexPLMTypeId_Classification QexPLMPrivateTypeServices::_Convert(int dicType) {
    switch (dicType) {
    case 4:
        return QexPLMTypeId_ClassifClass;
    case 10:
        return QexPLMTypeId_ClassifExtension;
    case 50:
        return QexPLMTypeId_ClassifRelationClass;
    default:
        return QexPLMTypeId_ClassifNone;
    }
}

// Climbs until the parent is "BusinessType" and returns the type just below it. With BusinessType
// > A > B, both A and B give A. BusinessType itself, or a type outside that branch, gives
// E_INVALIDARG.
HRESULT QexPLMPrivateTypeServices::GetBestTypeUnderBusinessType(QexPLMType* type, QexPLMType*& oType) {
    if (!type || oType)
        return E_INVALIDARG;
    QexUloSR<QexPLMType> current(type);
    for (;;) {
        const QexUloSR<QexPLMType> parent = Parent(current.Get());
        if (!parent)
            break;
        if (parent->GetTypeId().GetName() == "BusinessType") {
            // The smart pointer drops its reference on return, so the caller needs one of its own.
            current->AddRef();
            oType = current.Get();
            return S_OK;
        }
        current = parent;
    }
    QEX_CHECK(oType);
    return E_INVALIDARG;
}

// S_FALSE means no child was found. The caller must release each type in the set. A depth of 0 is
// refused; the mode form passes 1 for direct children and -1 for its other modes.
HRESULT QexPLMPrivateTypeServices::GetChildren(QexPLMType* type, QexUloSet<QexPLMType*>& oChildren,
                                               int depth) {
    if (depth == 0 || !type || !oChildren.IsEmpty())
        return E_INVALIDARG;
    // The depth form shares the mode form's walk with a bound and keeps every level up to it.
    HQMIDicMgr_var mgr;
    HRESULT hr = GetHQMIDicMgr(mgr.Out());
    if (FAILED(hr))
        return hr;
    if (!mgr)
        return E_UNEXPECTED;
    // The number comes from the dictionary class when there is one, and is fixed at 50 for a
    // relation class. It selects what is listed, filters the elements and picks the classification
    // of the children.
    HQMIDicGenericClass* generic = type->GenericClass();
    int dicType = 0;
    if (type->_DicClass && generic)
        dicType = generic->GetType();
    else if (type->_DicRelationClass)
        dicType = 50;
    else {
        AbnormalEnd("***ERROR*** unknown metaType.");
        return E_FAIL;
    }
    if (dicType == 0)
        return S_FALSE;
    const QexUnicodeString name(std::string(type->GetTypeId().GetName()));
    HQMIDicList elements;
    QexRawCollint levels;
    // Type 10 is listed through type 4, so the answer may hold elements of another type; the
    // GetType test in the loop keeps those of the wanted one.
    hr = mgr->ListChildren(name, dicType == 10 ? 4 : dicType, depth, elements, levels);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    hr = S_OK;
    for (int i = 1; i <= elements.Size() && SUCCEEDED(hr); ++i) {
        HQMIDicElement* element = elements[i];
        // levels runs parallel to elements; an element without a level, or with one below 1, is
        // left out.
        if (i > levels.Size() || levels[i] < 1)
            continue;
        if (!element) {
            // Errors inside the loop set hr and break instead of returning, so that the element
            // list is still released after it.
            QEX_CHECK(element);
            hr = E_UNEXPECTED;
            break;
        }
        if (element->GetType() != dicType)
            continue;
        void* found = nullptr;
        if (FAILED(element->QueryInterface(IID_HQMIDicGenericClass, &found)) || !found)
            continue;
        HQMIDicGenericClass_var childClass;
        childClass.Attach(static_cast<HQMIDicGenericClass*>(found));
        // Without the new typing, types that are purely V2 are not reported as children.
        if (!QexZazidirLevel::NewTyping() && QexPLMTypeLevel::IsPureV2Type(childClass.Get()) == S_OK)
            continue;
        const QexPLMTypeId_Classification classification = _Convert(dicType);
        if (classification == QexPLMTypeId_ClassifNone) {
            AbnormalEnd("***ERROR*** unknown dicType.");
            hr = E_FAIL;
            break;
        }
        QexUnicodeString childName;
        element->GetName(childName);
        if (childName.str().empty())
            continue;
        QexPLMType* child = QexPLMTypeH(QexPLMTypeId(classification, childName.str())).GivePLMType();
        if (!child) {
            AbnormalEnd("***ERROR*** unknown type: " + childName.str());
            hr = E_FAIL;
            break;
        }
        // GivePLMType handed over a reference. The set keeps it when the child is new; for one it
        // does not take, the reference must be given back.
        if (oChildren.Insert(child) != S_OK)
            child->Release();
    }
    HQMIDicReleaseList(elements);
    if (FAILED(hr))
        return hr;
    return oChildren.IsEmpty() ? S_FALSE : S_OK;
}

// Filters the result of the depth form: a child must really inherit from type, and for
// CustoDescendants its level must also be 4. A level that cannot be read excludes the child.
HRESULT QexPLMPrivateTypeServices::GetChildren(QexPLMType* type, ChildMode mode,
                                               QexUloSet<QexPLMType*>& oChildren) {
    if (!type || !oChildren.IsEmpty())
        return E_INVALIDARG;
    QexUloSet<QexPLMType*> all;
    HRESULT hr = GetChildren(type, all, mode == DirectChildren ? 1 : -1);
    if (FAILED(hr))
        return hr;
    for (QexPLMType* child : all) {
        bool keep = child->InheritsFrom(type) == S_OK;
        if (keep && mode == CustoDescendants) {
            PLMDictionaryDefinitions::PLMTypeLevel level{};
            keep = SUCCEEDED(child->GetTypeLevel(level)) && static_cast<int>(level) == 4;
        }
        if (keep)
            oChildren.Insert(child);
        else
            child->Release();
    }
    return oChildren.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT QexPLMPrivateTypeServices::GetChildren(QexPLMType* type, QexListPtrQexPLMType& oChildren, int depth) {
    if (!oChildren.IsEmpty())
        return E_INVALIDARG;
    QexUloSet<QexPLMType*> set;
    const HRESULT hr = GetChildren(type, set, depth);
    // The list is filled before the set's references are released, while all the types are still
    // held.
    QexPLMUloCollectionsAdapters::QexPLMTypeSetToQexLISTPQexPLMType(set, oChildren);
    for (QexPLMType* child : set)
        child->Release();
    return hr;
}

HRESULT QexPLMPrivateTypeServices::GetChildren(QexPLMType* type, ChildMode mode,
                                               QexListPtrQexPLMType& oChildren) {
    if (!oChildren.IsEmpty())
        return E_INVALIDARG;
    QexUloSet<QexPLMType*> set;
    const HRESULT hr = GetChildren(type, mode, set);
    QexPLMUloCollectionsAdapters::QexPLMTypeSetToQexLISTPQexPLMType(set, oChildren);
    for (QexPLMType* child : set)
        child->Release();
    return hr;
}

// Finds the nearest match, not the topmost: type itself is tested first, then each parent in turn.
// With A > B > C > D and candidates {A, C}, D gives C. Without a match it answers S_FALSE and type
// itself. The result is borrowed, with no reference added.
HRESULT QexPLMPrivateTypeServices::_GetHighestAncestor(QexPLMType* type,
                                                       const QexUloSet<QexPLMType*>& candidates,
                                                       QexPLMType*& oAncestor) {
    if (!type || candidates.IsEmpty() || oAncestor)
        return E_INVALIDARG;
    if (Candidate(candidates, type)) {
        oAncestor = type;
        return S_OK;
    }
    for (QexUloSR<QexPLMType> parent = Parent(type); parent; parent = Parent(parent.Get()))
        if (Candidate(candidates, parent.Get())) {
            // The candidate's own pointer is returned and not the parent's, because the parent is
            // held only by the loop's smart pointer and is released on return.
            for (QexPLMType* c : candidates)
                if (c->CheckEquality(parent.Get()) == S_OK) {
                    oAncestor = c;
                    return S_OK;
                }
        }
    oAncestor = type;
    return S_FALSE;
}

HRESULT QexPLMPrivateTypeServices::GetHighestAncestors(const QexUloSet<QexPLMType*>& types,
                                                       const QexUloSet<QexPLMType*>& candidates,
                                                       QexUloOMap<QexPLMType*, QexPLMType*>& oAncestors) {
    if (types.IsEmpty() || candidates.IsEmpty() || !oAncestors.IsEmpty())
        return E_INVALIDARG;
    for (QexPLMType* type : types) {
        QexPLMType* ancestor = nullptr;
        const HRESULT hr = _GetHighestAncestor(type, candidates, ancestor);
        // S_FALSE passes this test, so a type without a candidate above it is mapped to itself.
        // Keys and values are borrowed from the two input sets.
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        oAncestors.Insert(type, ancestor);
    }
    return S_OK;
}

// Climbs through the candidates by recursion and removes each one it moves to, so the caller's set
// is changed. For A > B > C, starting at C with {B, A}, it moves to B, then to A, and returns A
// once the set is empty. A candidate on another branch gives a null handle.
QexPLMTypeH QexPLMPrivateTypeServices::GetHighestType(const QexPLMTypeH& type,
                                                      QexUloOrderedOSet<QexPLMTypeH>& candidates) {
    if (type.IsNull() || candidates.IsEmpty())
        return type;
    for (const QexPLMTypeH& candidate : candidates) {
        QexUloSR<QexPLMType> object;
        object.Attach(type.GivePLMType());
        QexUloSR<QexPLMType> other;
        other.Attach(candidate.GivePLMType());
        if (!object || !other)
            return QexPLMTypeH();
        if (object->InheritsFrom(other.Get()) == S_OK || object->CheckEquality(other.Get()) == S_OK) {
            // The copy is needed because candidate refers into the set, and Remove takes that
            // element out. Returning at once also avoids going on with the iteration over a
            // changed set.
            const QexPLMTypeH next = candidate;
            candidates.Remove(next);
            return GetHighestType(next, candidates);
        }
        // A candidate below the current type does not move it and stays in the set.
        if (other->InheritsFrom(object.Get()) == S_OK)
            continue;
        return QexPLMTypeH();
    }
    return type;
}

// Drops each type that equals or derives from another one in the list; of two equal types the
// earlier stays. With B derived from A and C unrelated, [B, A, C] becomes [A, C]. A null type or a
// failed question gives an empty list.
QexUloList<QexPLMType> QexPLMPrivateTypeServices::KeepSiblingTypes(const QexUloList<QexPLMType>& types) {
    std::vector<QexPLMType*> work(types.begin(), types.end());
    for (int i = static_cast<int>(work.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(work.size()))
            continue;
        for (int j = i - 1; j >= 0; --j) {
            QexPLMType* examined = work[static_cast<std::size_t>(i)];
            QexPLMType* earlier = work[static_cast<std::size_t>(j)];
            if (!QEX_CHECK(examined && earlier))
                return {};
            const HRESULT down = KindOf(examined, earlier);
            if (down != S_OK && down != S_FALSE && !QEX_CHECK(false))
                return {};
            if (down == S_OK) {
                // The examined type is gone, so the remaining comparisons for it are pointless.
                work.erase(work.begin() + i);
                break;
            }
            if (KindOf(earlier, examined) == S_OK) {
                // Erasing an earlier element moves the examined type one place down; without the
                // decrement the next comparison would read the wrong element.
                work.erase(work.begin() + j);
                --i;
            }
        }
    }
    QexUloList<QexPLMType> kept;
    for (QexPLMType* type : work)
        kept.Append(type);
    return kept;
}

// Null types and null identifiers leave no entry, so the result can be shorter than the input and
// positions need not match.
QexListValQexPLMTypeId QexPLMPrivateTypeServices::Convert(const QexUloList<QexPLMType>& types) {
    QexListValQexPLMTypeId ids;
    for (QexPLMType* type : types) {
        if (!type)
            continue;
        // Mode 0 has to be in force while GetTypeId runs; each type is left in mode 1 afterwards.
        type->SetTypeIdMode(static_cast<QexPLMTypeIdMode>(0));
        const QexPLMTypeId id = type->GetTypeId();
        type->SetTypeIdMode(static_cast<QexPLMTypeIdMode>(1));
        if (!id.IsNull())
            ids.Append(id);
    }
    return ids;
}
