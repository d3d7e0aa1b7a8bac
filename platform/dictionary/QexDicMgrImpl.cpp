/*
 * Answers name look-ups over one dictionary's store: single elements, lists, derived classes, and
 * classes picked by modeler and package. Apart from QueryInterface and IsAKindOf, the manager's
 * public methods first refuse a null out pointer where they take one, then call Enter and return
 * at once on anything but S_OK, and only then read the store. Single look-ups answer E_FAIL for an
 * unknown name, as does ListChildren for an unknown root; the other filtered lists answer S_FALSE.
 * List methods append to the caller's lists without clearing them.
 */
#include <qex/QexDicMgrImpl.h>

#include <cstring>

namespace {
bool Any(const QexDicNode*) {
    return true;
}
// The class index also lists classes and relation classes, so GetExtension needs this filter to
// pass over one of the same name.
bool IsExtension(const QexDicNode* n) {
    return n->type == HQMDicINTERFACE || n->type == HQMDicEXTENSION;
}
} // namespace

HRESULT QexDicMgrImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (iid != IID_HQMIDicMgr && iid != IID_IUnknown && iid != IID_QexBaseUnknown)
        return E_NOINTERFACE;
    AddRef();
    *out = static_cast<QexBaseUnknown*>(this);
    return S_OK;
}

int QexDicMgrImpl::IsAKindOf(const char* name) const {
    return name && (!std::strcmp(name, "HQMIDicMgr") || !std::strcmp(name, "QexBaseUnknown")) ? 1 : 0;
}

// Takes the first node under the name that the filter accepts, in index order. On any failure
// after the null check the caller finds null in out.
template <class I, class Accept>
HRESULT QexDicMgrImpl::Look(QexDicOp op, const QexDicNameIndex& index, const QexUnicodeString& name, I** out,
                            Accept accept) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(op); hr != S_OK)
        return hr;
    if (const std::vector<QexDicNode*>* found = QexDicStore::Find(index, name.str()))
        for (QexDicNode* n : *found)
            if (accept(n)) {
                *out = static_cast<I*>(_store.HandOut(*n));
                return S_OK;
            }
    return E_FAIL;
}

HRESULT QexDicMgrImpl::GetPackage(const QexUnicodeString& name, HQMIDicPackage** out) {
    return Look(QexDicOp::GetPackage, _store.packages, name, out, Any);
}
// Reads firstClasses, which leads straight to one entry per name, instead of filtering the class
// index as Look does. Unless QexDicFreshWrappers is true, it returns the object stored in that
// entry and just adds a reference, so HandOut is not called on this path.
HRESULT QexDicMgrImpl::GetGenericClass(const QexUnicodeString& name, HQMIDicGenericClass** out, int) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::GetGenericClass); hr != S_OK)
        return hr;
    auto it = _store.firstClasses.find(name.str());
    if (it == _store.firstClasses.end())
        return E_FAIL;
    QexBaseUnknown* element = it->second.element;
    if (QexDicFreshWrappers()) {
        element = _store.HandOut(*it->second.node);
    } else {
        element->QexBaseUnknown::AddRef(); // elements keep the base's counting: no virtual call here
    }
    *out = static_cast<HQMIDicGenericClass*>(element);
    return S_OK;
}
HRESULT QexDicMgrImpl::GetPathType(const QexUnicodeString& name, HQMIDicPathType** out, int) {
    return Look(QexDicOp::GetPathType, _store.pathTypes, name, out, Any);
}
HRESULT QexDicMgrImpl::GetExtension(const QexUnicodeString& name, HQMIDicExtension** out) {
    return Look(QexDicOp::GetExtension, _store.classes, name, out, IsExtension);
}
HRESULT QexDicMgrImpl::GetDiscipline(const QexUnicodeString& name, HQMIDicDiscipline** out) {
    return Look(QexDicOp::GetDiscipline, _store.disciplines, name, out, Any);
}
HRESULT QexDicMgrImpl::GetProcedure(const QexUnicodeString& name, HQMIDicProcedure** out) {
    return Look(QexDicOp::GetProcedure, _store.procedures, name, out, Any);
}
HRESULT QexDicMgrImpl::GetFunctionOwner(const QexUnicodeString& name, HQMIDicFunctionOwner** out) {
    return Look(QexDicOp::GetFunctionOwner, _store.functionOwners, name, out, Any);
}
HRESULT QexDicMgrImpl::GetEnvironment(const QexUnicodeString& name, HQMIDicEnvironment** out) {
    return Look(QexDicOp::GetEnvironment, _store.environments, name, out, Any);
}

HRESULT QexDicMgrImpl::ListEnvironments(HQMIDicList& out) {
    if (HRESULT hr = Enter(QexDicOp::ListEnvironments); hr != S_OK)
        return hr;
    for (QexDicNode* n : _store.environmentList)
        out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*n)));
    return S_OK;
}

HRESULT QexDicMgrImpl::ListPackages(HQMIDicList& out, int) {
    if (HRESULT hr = Enter(QexDicOp::ListPackages); hr != S_OK)
        return hr;
    for (QexDicNode* n : _store.packageList)
        out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*n)));
    return S_OK;
}

HRESULT QexDicMgrImpl::ListPossibleExtensions(const QexUnicodeString& typeName,
                                              QexListValQexUnicodeString& out) {
    if (HRESULT hr = Enter(QexDicOp::ListPossibleExtensions); hr != S_OK)
        return hr;
    // A type with an empty list is answered like an unknown one: S_FALSE and nothing appended.
    auto it = _store.possibleExtensions.find(typeName.str());
    if (it == _store.possibleExtensions.end() || it->second.empty())
        return S_FALSE;
    for (const std::string& n : it->second)
        out.Append(QexUnicodeString(n));
    return S_OK;
}

// Appends to out and levels in step, each level being the distance below the root, which is itself
// not listed. With B derived from A and C from B, name A gives B and C with levels 1 and 2 for
// depth -1, only B for depth 1, and nothing, still with S_OK, for depth 0.
HRESULT QexDicMgrImpl::ListChildren(const QexUnicodeString& name, HQMDicTYPE type, int depth,
                                    HQMIDicList& out, QexRawCollint& levels) {
    if (HRESULT hr = Enter(QexDicOp::ListChildren); hr != S_OK)
        return hr;
    QexDicNode* root = nullptr;
    // The type only separates relation classes from the rest: asking for HQMDicCLASS can also find
    // an interface or extension of that name.
    if (const std::vector<QexDicNode*>* found = QexDicStore::Find(_store.classes, name.str()))
        for (QexDicNode* n : *found)
            if (type == HQMDicRELATIONCLASS ? n->type == HQMDicRELATIONCLASS
                                            : n->type != HQMDicRELATIONCLASS) {
                root = n;
                break;
            }
    if (!root)
        return E_FAIL;
    // Breadth first; the loader refused parent loops, so every class is met once.
    std::vector<std::pair<QexDicNode*, int>> frontier = {{root, 0}};
    // Walked by index because the body appends to the vector, which may move its storage.
    for (std::size_t i = 0; i < frontier.size(); ++i) {
        // A copy, not a reference: emplace_back below could leave a reference dangling.
        const auto [node, level] = frontier[i];
        // A node at the limit has already been listed by its parent's turn; only its children are
        // left out. A negative depth sets no limit.
        if (depth >= 0 && level >= depth)
            continue;
        for (QexDicNode* child : node->Children(QexDicChildren::Derived)) {
            frontier.emplace_back(child, level + 1);
            out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*child)));
            levels.Append(level + 1);
        }
    }
    return S_OK;
}

HRESULT QexDicMgrImpl::ListElementsByName(const QexUnicodeString& name, HQMDicTYPE type, HQMIDicList& out) {
    if (HRESULT hr = Enter(QexDicOp::ListElementsByName); hr != S_OK)
        return hr;
    const QexDicNameIndex* index = nullptr;
    switch (type) {
    case HQMDicENUM:
        index = &_store.enumerations;
        break;
    case HQMDicDISCIPLINE:
        index = &_store.disciplines;
        break;
    // These four types share one index, so the type test in the loop below is what tells them
    // apart.
    case HQMDicCLASS:
    case HQMDicINTERFACE:
    case HQMDicEXTENSION:
    case HQMDicRELATIONCLASS:
        index = &_store.classes;
        break;
    case HQMDicPATHTYPE:
        index = &_store.pathTypes;
        break;
    case HQMDicPACKAGE:
        index = &_store.packages;
        break;
    case HQMDicPROCEDURE:
        index = &_store.procedures;
        break;
    case HQMDicENVIRONMENT:
        index = &_store.environments;
        break;
    // A type without an index here is answered as nothing found, not as an error.
    default:
        return S_FALSE;
    }
    bool any = false;
    if (const std::vector<QexDicNode*>* found = QexDicStore::Find(*index, name.str()))
        for (QexDicNode* n : *found)
            if (n->type == type) {
                out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*n)));
                any = true;
            }
    return any ? S_OK : S_FALSE;
}

// Keeps index order, which decides the class GetGenericClassFromTypeId returns when several match.
// An empty modeler or package matches anything; a given one must equal the package's, so a class
// with no package passes only when both are empty. With T in P1 and then P2, package P2 keeps the
// second alone, and two empty filters keep both. It does not call Enter; its callers have done so.
std::vector<QexDicNode*> QexDicMgrImpl::Candidates(const QexUnicodeString& modeler,
                                                   const QexUnicodeString& package,
                                                   const QexUnicodeString& typeName) const {
    std::vector<QexDicNode*> result;
    if (const std::vector<QexDicNode*>* found = QexDicStore::Find(_store.classes, typeName.str()))
        for (QexDicNode* n : *found) {
            const QexDicNode* p = n->package;
            if (!package.IsEmpty() && (!p || p->name != package.str()))
                continue;
            if (!modeler.IsEmpty() && (!p || p->TextOr(QexDicText::Modeler, "") != modeler.str()))
                continue;
            result.push_back(n);
        }
    return result;
}

HRESULT QexDicMgrImpl::GetGenericClassFromTypeId(const QexUnicodeString& modeler,
                                                 const QexUnicodeString& package,
                                                 const QexUnicodeString& typeName,
                                                 HQMIDicGenericClass** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::GetGenericClassFromTypeId); hr != S_OK)
        return hr;
    const std::vector<QexDicNode*> found = Candidates(modeler, package, typeName);
    if (found.empty())
        return E_FAIL;
    *out = static_cast<HQMIDicGenericClass*>(_store.HandOut(*found.front()));
    return S_OK;
}

HRESULT QexDicMgrImpl::GetListOfGenericClassFromTypeId(const QexUnicodeString& modeler,
                                                       const QexUnicodeString& package,
                                                       const QexUnicodeString& typeName, HQMIDicList& out) {
    if (HRESULT hr = Enter(QexDicOp::GetListOfGenericClassFromTypeId); hr != S_OK)
        return hr;
    const std::vector<QexDicNode*> found = Candidates(modeler, package, typeName);
    for (QexDicNode* n : found)
        out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*n)));
    return found.empty() ? S_FALSE : S_OK;
}

// Nothing here keeps the new object, so the caller takes charge of it. The store must outlive it.
QexBaseUnknown* QexDicMakeManager(QexDicStore& store) {
    return new QexDicMgrImpl(store);
}
