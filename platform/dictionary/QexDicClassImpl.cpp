/*
 * Answers queries on classes, extensions and relation classes from their dictionary nodes, and
 * adds masks to them. Operations written out here call Enter with their operation code, after any
 * null check on out, and return its result unless it is S_OK. Inherited lookups then have Lineage
 * collect the node and its ancestors, go through their children nearest first, and pass what they
 * find to Give or HandOut for the caller. Plain reads of a link, text, flag or number are left to
 * the base helpers. Mask creation does its check and its attach under the store's creation lock.
 */
#include <qex/QexDicClassImpl.h>

#include <algorithm>

#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicMethodImplementation.h>
#include <qex/HQMIDicSimple.h>
#include <qex/OzvDicEnvVarMgr.h>
#include <qex/QexDicCreation.h>

namespace {
// GetAttribute takes either kind, while GetSimpleAttribute and GetVolatileAttribute each accept
// just one of the two.
bool IsAttribute(const QexDicNode* n) {
    return n->type == HQMDicSIMPLE || n->type == HQMDicVOLATILE;
}
bool TypeMatches(const QexDicNode* n, HQMDicTYPE type) {
    return type == HQMDicANY || n->type == type;
}
} // namespace

// Climbs with QexDicParentOf, the same step GetParent answers with. For a class C under B under A,
// out receives C, B, A; without inheritance it receives C alone.
template <class I>
bool QexDicGenericClassOps<I>::Lineage(std::vector<QexDicNode*>& out, bool withInheritance) const {
    int depth = 0;
    for (QexDicNode* n = &this->_node; n; n = withInheritance ? QexDicParentOf(n) : nullptr) {
        // Counting before the push lets exactly QexDicMaxDepth nodes through, and the next one
        // ends the walk, so parents that form a cycle cannot loop forever. The nodes gathered so
        // far stay in out, which is why callers must test the result.
        if (!QEX_CHECK(++depth <= QexDicMaxDepth))
            return false;
        out.push_back(n);
    }
    return true;
}

// The class is the outer loop, so a nearer class wins over the order of the lists. The name and
// accept are tested together: an element that accept refuses does not hide one of the same name in
// a later list or an ancestor.
template <class I>
template <class Accept>
QexDicNode* QexDicGenericClassOps<I>::FindInherited(std::initializer_list<QexDicChildren> lists,
                                                    std::string_view name, Accept accept,
                                                    bool& bounded) const {
    std::vector<QexDicNode*> lineage;
    // A walk that hits the bound does not stop the search, which may still return a node from the
    // part gathered. Callers therefore look at bounded before they use the result.
    bounded = Lineage(lineage, true);
    for (QexDicNode* c : lineage)
        for (QexDicChildren which : lists)
            for (QexDicNode* e : c->Children(which))
                if (e->name == name && accept(e))
                    return e;
    return nullptr;
}

// Gathers matches from the whole lineage without removing duplicates: if a class and its parent
// both hold an element of the same name, both are appended, the class's own first.
template <class I>
HRESULT QexDicGenericClassOps<I>::ListInherited(QexDicOp op, std::initializer_list<QexDicChildren> lists,
                                                HQMDicTYPE type, bool withInheritance, HQMIDicList& out) {
    if (HRESULT hr = this->Enter(op); hr != S_OK)
        return hr;
    std::vector<QexDicNode*> lineage;
    // Runs before the first Append, so a lineage past the depth bound adds nothing to out.
    if (!Lineage(lineage, withInheritance))
        return E_UNEXPECTED;
    for (QexDicNode* c : lineage)
        for (QexDicChildren which : lists)
            for (QexDicNode* e : c->Children(which))
                if (TypeMatches(e, type))
                    out.Append(static_cast<HQMIDicElement*>(this->_store.HandOut(*e)));
    return S_OK;
}

template <class I> HRESULT QexDicGenericClassOps<I>::GetParent(HQMIDicGenericClass** out) {
    return this->HandNode(QexDicOp::GetParent, QexDicParentOf(&this->_node), out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::GetParentRelationClass(HQMIDicRelationClass** out) {
    return this->HandLink(QexDicOp::GetParentRelationClass, QexDicLink::ParentRelation, out);
}

template <class I>
HRESULT QexDicGenericClassOps<I>::GetAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // *out is already null here, so a caller that ignores a failure from Enter or from the search
    // does not read a stale pointer.
    if (HRESULT hr = this->Enter(QexDicOp::GetAttribute); hr != S_OK)
        return hr;
    bool bounded = true;
    QexDicNode* found = FindInherited({QexDicChildren::Attributes}, name.str(), IsAttribute, bounded);
    if (!bounded)
        return E_UNEXPECTED;
    return found ? this->Give(found, out) : E_FAIL;
}

template <class I>
HRESULT QexDicGenericClassOps<I>::GetSimpleAttribute(const QexUnicodeString& name, HQMIDicSimple** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = this->Enter(QexDicOp::GetSimpleAttribute); hr != S_OK)
        return hr;
    bool bounded = true;
    // The kind is part of the search, not a test on its result. If a class holds a volatile
    // attribute X and its parent a simple X, this returns the parent's, while GetAttribute returns
    // the volatile one.
    QexDicNode* found = FindInherited(
        {QexDicChildren::Attributes}, name.str(), [](const QexDicNode* n) { return n->type == HQMDicSIMPLE; },
        bounded);
    if (!bounded)
        return E_UNEXPECTED;
    return found ? this->Give(found, out) : E_FAIL;
}

template <class I>
HRESULT QexDicGenericClassOps<I>::GetVolatileAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = this->Enter(QexDicOp::GetVolatileAttribute); hr != S_OK)
        return hr;
    bool bounded = true;
    QexDicNode* found = FindInherited(
        {QexDicChildren::Attributes}, name.str(),
        [](const QexDicNode* n) { return n->type == HQMDicVOLATILE; }, bounded);
    if (!bounded)
        return E_UNEXPECTED;
    return found ? this->Give(found, out) : E_FAIL;
}

// Takes attributes of both kinds from the whole lineage; there is no switch to leave the ancestors
// out.
template <class I>
HRESULT QexDicGenericClassOps<I>::ListAttributesForOperation(const QexUnicodeString& operation,
                                                             HQMIDicList& out) {
    if (HRESULT hr = this->Enter(QexDicOp::ListAttributesForOperation); hr != S_OK)
        return hr;
    std::vector<QexDicNode*> lineage;
    if (!Lineage(lineage, true))
        return E_UNEXPECTED;
    for (QexDicNode* c : lineage)
        for (QexDicNode* a : c->Children(QexDicChildren::Attributes)) {
            // An attribute may have no operations list, so ops is tested before it is
            // dereferenced. Such an attribute is left out, and a listed operation must equal the
            // requested one exactly, case included.
            const auto& ops = a->List(QexDicTexts::Operations);
            if (ops && std::find(ops->begin(), ops->end(), operation.str()) != ops->end())
                out.Append(static_cast<HQMIDicElement*>(this->_store.HandOut(*a)));
        }
    return S_OK;
}

// Only these three lists are searched, so a type that occurs solely among masks, services, methods
// or unique keys yields S_OK with nothing appended.
template <class I>
HRESULT QexDicGenericClassOps<I>::ListElementsOfType(HQMDicTYPE type, HQMIDicList& out, int withInheritance) {
    return ListInherited(
        QexDicOp::ListElementsOfType,
        {QexDicChildren::Attributes, QexDicChildren::Relationships, QexDicChildren::SubRelationships}, type,
        withInheritance != 0, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::ListSubElements(HQMIDicList& out, int withInheritance) {
    return ListInherited(
        QexDicOp::ListSubElements,
        {QexDicChildren::Attributes, QexDicChildren::Relationships, QexDicChildren::SubRelationships},
        HQMDicANY, withInheritance != 0, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::ListMasks(HQMIDicList& out) {
    return this->HandList(QexDicOp::ListMasks, QexDicChildren::Masks, out);
}

template <class I>
HRESULT QexDicGenericClassOps<I>::GetMask(const QexUnicodeString& alias, HQMIDicMask** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = this->Enter(QexDicOp::GetMask); hr != S_OK)
        return hr;
    // The search belongs to QexDicFindMask, which both create operations also use to detect an
    // existing mask, so lookup and creation agree on what counts as taken.
    QexDicNode* found = QexDicFindMask(this->_node, alias.str());
    return found ? this->Give(found, out) : S_FALSE;
}

template <class I> HRESULT QexDicGenericClassOps<I>::CreateDefaultMask() {
    if (HRESULT hr = this->Enter(QexDicOp::CreateDefaultMask); hr != S_OK)
        return hr;
    // Held from the search to the attach. Without it two threads could both find no default mask
    // and each attach one.
    std::lock_guard<std::mutex> guard(this->_store.CreationLock());
    if (QexDicFindMask(this->_node, "DEFAULT"))
        return S_FALSE;
    // The mode decides the name and the last argument. For a class named PLMReference the mask is
    // named DEFAULT in class mask mode and DEFAULT_PLMReference otherwise.
    const bool classMode = OzvDicEnvVarMgr::getInstance()->IsClassMaskMode();
    QexDicNode* mask = QexDicNewMask(this->_store, classMode ? "DEFAULT" : "DEFAULT_" + this->_node.name,
                                     this->_node.package, QexBinary(), !classMode);
    // The alias is DEFAULT in both modes, so callers can ask for the mask without knowing which
    // name it was given. It is set before the mask is attached to the class.
    mask->SetText(QexDicText::Alias, "DEFAULT");
    QexDicAttachMask(*mask, this->_node);
    return S_OK;
}

template <class I>
HRESULT QexDicGenericClassOps<I>::CreateMask(const QexUnicodeString& alias, HQMIDicMask** out,
                                             const QexDbBinary& id) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = this->Enter(QexDicOp::CreateMask); hr != S_OK)
        return hr;
    // Tested after Enter, so a result other than S_OK from Enter takes precedence over the
    // complaint about the alias.
    if (alias.IsEmpty())
        return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(this->_store.CreationLock());
    // A taken alias is a failure here, whereas CreateDefaultMask reports an existing mask with
    // S_FALSE. The lock is the one CreateDefaultMask takes, so the two cannot both pass this test
    // for the same alias at once.
    if (QexDicFindMask(this->_node, alias.str()))
        return E_FAIL;
    QexDicNode* mask = QexDicNewMask(this->_store, alias.str(), this->_node.package, id, false);
    mask->SetText(QexDicText::Alias, alias.str());
    QexDicAttachMask(*mask, this->_node);
    return this->Give(mask, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::ListUniqueKeys(HQMIDicList& out, int withInheritance) {
    return ListInherited(QexDicOp::ListUniqueKeys, {QexDicChildren::UniqueKeys}, HQMDicANY,
                         withInheritance != 0, out);
}

template <class I>
HRESULT QexDicGenericClassOps<I>::ListSubRelationships(HQMIDicList& out, int withInheritance) {
    return ListInherited(QexDicOp::ListSubRelationships, {QexDicChildren::SubRelationships}, HQMDicANY,
                         withInheritance != 0, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::ListServices(HQMIDicList& out, int withInheritance) {
    return ListInherited(QexDicOp::ListServices, {QexDicChildren::Services}, HQMDicANY, withInheritance != 0,
                         out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::HasCoreTypeName() {
    if (HRESULT hr = this->Enter(QexDicOp::HasCoreTypeName); hr != S_OK)
        return hr;
    return this->_node.Text(QexDicText::CoreTypeName) ? S_OK : S_FALSE;
}

template <class I> HRESULT QexDicGenericClassOps<I>::GetCoreTypeName(QexUnicodeString& out) {
    return this->ReadText(QexDicOp::GetCoreTypeName, QexDicText::CoreTypeName, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::IsLevelTwo() {
    return this->Ask(QexDicOp::IsLevelTwo, QexDicFlag::LevelTwo);
}

template <class I> HRESULT QexDicGenericClassOps<I>::IsLevelThree() {
    return this->Ask(QexDicOp::IsLevelThree, QexDicFlag::LevelThree);
}

template <class I> HRESULT QexDicGenericClassOps<I>::HasMethod(const QexUnicodeString& method) {
    if (HRESULT hr = this->Enter(QexDicOp::HasMethod); hr != S_OK)
        return hr;
    bool bounded = true;
    // Accepts a method of that name whatever its usage; GetMethodImplementationForUsage is the one
    // that tells usages apart.
    QexDicNode* found = FindInherited(
        {QexDicChildren::Methods}, method.str(), [](const QexDicNode*) { return true; }, bounded);
    if (!bounded)
        return E_UNEXPECTED;
    return found ? S_OK : S_FALSE;
}

template <class I>
HRESULT QexDicGenericClassOps<I>::GetMethodImplementationForUsage(const QexUnicodeString& method,
                                                                  const QexUnicodeString& usage,
                                                                  HQMIDicMethodImplementation** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = this->Enter(QexDicOp::GetMethodImplementationForUsage); hr != S_OK)
        return hr;
    bool bounded = true;
    // Several methods may share a name and differ in usage. One with the wrong usage is passed
    // over, and the search goes on through the rest of the list and then the ancestors.
    QexDicNode* found = FindInherited(
        {QexDicChildren::Methods}, method.str(),
        [&](const QexDicNode* m) { return m->TextOr(QexDicText::Usage, "") == usage.str(); }, bounded);
    if (!bounded)
        return E_UNEXPECTED;
    // Unlike the attribute getters, this does not turn a missing match into E_FAIL: a null found
    // goes to Give, whose result is returned.
    return this->Give(found, out);
}

template <class I>
HRESULT QexDicGenericClassOps<I>::IsDisciplineAuthorized(const QexUnicodeString& discipline, bool& out) {
    if (HRESULT hr = this->Enter(QexDicOp::IsDisciplineAuthorized); hr != S_OK)
        return hr;
    std::vector<QexDicNode*> lineage;
    if (!Lineage(lineage, true))
        return E_UNEXPECTED;
    // Set only once the lineage is known to be complete, so out keeps its earlier value when Enter
    // or the walk fails.
    out = false;
    // One listing anywhere in the lineage is enough, and a class without a list neither grants nor
    // forbids. If only the parent lists a discipline, the derived class is authorized too; if no
    // class lists it, the answer is S_OK with out false.
    for (QexDicNode* c : lineage)
        if (const auto& names = c->List(QexDicTexts::Disciplines))
            if (std::find(names->begin(), names->end(), discipline.str()) != names->end())
                out = true;
    return S_OK;
}

// The int argument is unnamed because the stored value does not depend on it; IsDerivable ignores
// its own in the same way.
template <class I> HRESULT QexDicGenericClassOps<I>::GetVisibility(int, short& out) {
    return this->ReadInt(QexDicOp::GetVisibility, QexDicInt::Visibility, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::IsAbstract(bool& out) {
    return this->ReadFlag(QexDicOp::IsAbstract, QexDicFlag::Abstract, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::GetRUQExposition(int& out) {
    return this->ReadInt(QexDicOp::GetRUQExposition, QexDicInt::RuqExposition, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::GetDerivability(int& out) {
    return this->ReadInt(QexDicOp::GetDerivability, QexDicInt::Derivability, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::IsDerivable(int, bool& out) {
    return this->ReadFlag(QexDicOp::IsDerivable, QexDicFlag::Derivable, out);
}

template <class I> HRESULT QexDicGenericClassOps<I>::IsStructuredConnection(bool& out) {
    return this->ReadFlag(QexDicOp::IsStructuredConnection, QexDicFlag::StructuredConnection, out);
}

// Op serves as both the method name and the operation code, so each getter enters under its own
// code. GetOwnerAttributeName, for example, reads the text OwnerName.
#define QEX_DIC_NAME_GETTER(Op, Field)                                                                       \
    template <class I> HRESULT QexDicGenericClassOps<I>::Op(QexUnicodeString& out) {                         \
        return this->ReadText(QexDicOp::Op, QexDicText::Field, out);                                         \
    }
QEX_DIC_NAME_GETTER(GetCreationDateAttributeName, CreationDateName)
QEX_DIC_NAME_GETTER(GetModificationAttributeName, ModificationName)
QEX_DIC_NAME_GETTER(GetOrganizationAttributeName, OrganizationName)
QEX_DIC_NAME_GETTER(GetOwnerAttributeName, OwnerName)
QEX_DIC_NAME_GETTER(GetProjectAttributeName, ProjectName)
QEX_DIC_NAME_GETTER(GetReservedAttributeName, ReservedName)
QEX_DIC_NAME_GETTER(GetReservedByAttributeName, ReservedByName)
QEX_DIC_NAME_GETTER(GetRevisionAttributeName, RevisionName)
QEX_DIC_NAME_GETTER(GetMajorRevisionAttributeName, MajorRevisionName)
QEX_DIC_NAME_GETTER(GetMaturityAttributeName, MaturityName)
#undef QEX_DIC_NAME_GETTER

template class QexDicGenericClassOps<HQMIDicExtension>;
// The member bodies are in this .cpp, so other translation units can link only against the two
// instantiations made here. They do not cover the member template FindInherited, which is
// instantiated where it is called; a call from another file would need its body visible there.
template class QexDicGenericClassOps<HQMIDicRelationClass>;

HRESULT QexDicClassImpl::GetParentClass(HQMIDicClass** out) {
    return HandLink(QexDicOp::GetParentClass, QexDicLink::Parent, out);
}

HRESULT QexDicClassImpl::GetUuid(QexBinary& out) {
    if (HRESULT hr = Enter(QexDicOp::GetUuid); hr != S_OK)
        return hr;
    // A class without a uuid is not an error: the answer is S_FALSE and out is left as it was.
    if (!_node.uuid)
        return S_FALSE;
    out = *_node.uuid;
    return S_OK;
}

HRESULT QexDicClassImpl::GetPreferedInstance(HQMIDicClass** out) {
    return HandLink(QexDicOp::GetPreferedInstance, QexDicLink::Prefered, out);
}

HRESULT QexDicClassImpl::GetPreferedInstance2(HQMIDicClass** out) {
    return HandLink(QexDicOp::GetPreferedInstance2, QexDicLink::Prefered2, out);
}

HRESULT QexDicClassImpl::HasIdentifierSet(bool& out) {
    if (HRESULT hr = Enter(QexDicOp::HasIdentifierSet); hr != S_OK)
        return hr;
    out = !_node.Children(QexDicChildren::IdentifierSet).empty();
    return S_OK;
}

HRESULT QexDicClassImpl::GetIdentifierSetAttributes(QexListValHQMIDicSimple_var& out) {
    if (HRESULT hr = Enter(QexDicOp::GetIdentifierSetAttributes); hr != S_OK)
        return hr;
    for (QexDicNode* a : _node.Children(QexDicChildren::IdentifierSet)) {
        HQMIDicSimple_var simple;
        // The cast is unchecked, so the IdentifierSet list must hold nothing but simple
        // attributes.
        simple.Attach(static_cast<HQMIDicSimple*>(_store.HandOut(*a)));
        out.Append(simple);
    }
    return S_OK;
}

HRESULT QexDicClassImpl::GetElementByName(const QexUnicodeString& name, HQMIDicElement** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::GetElementByName); hr != S_OK)
        return hr;
    bool bounded = true;
    // Within one class attributes come before relationships and those before sub-relationships,
    // but a relationship of the class itself still wins over a parent's attribute of the same
    // name.
    QexDicNode* found = FindInherited(
        {QexDicChildren::Attributes, QexDicChildren::Relationships, QexDicChildren::SubRelationships},
        name.str(), [](const QexDicNode*) { return true; }, bounded);
    if (!bounded)
        return E_UNEXPECTED;
    return found ? Give(found, out) : E_FAIL;
}

HRESULT QexDicClassImpl::ListElementsWithInheritance(HQMIDicList& out) {
    if (HRESULT hr = Enter(QexDicOp::ListElementsWithInheritance); hr != S_OK)
        return hr;
    std::vector<QexDicNode*> lineage;
    if (!Lineage(lineage, true))
        return E_UNEXPECTED;
    // Loops by itself because ListInherited can select one type or all of them, but cannot leave
    // one out.
    for (QexDicNode* c : lineage)
        for (QexDicChildren which :
             {QexDicChildren::Attributes, QexDicChildren::Relationships, QexDicChildren::SubRelationships})
            for (QexDicNode* e : c->Children(which))
                if (e->type != HQMDicVOLATILE)
                    out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*e)));
    return S_OK;
}

HRESULT QexDicClassImpl::ListVolatileAttributes(HQMIDicList& out, int withInheritance) {
    return ListInherited(QexDicOp::ListVolatileAttributes, {QexDicChildren::Attributes}, HQMDicVOLATILE,
                         withInheritance != 0, out);
}

HRESULT QexDicClassImpl::GetScopes(HQMIDicList& out) {
    return HandList(QexDicOp::GetScopes, QexDicChildren::Scopes, out);
}

HRESULT QexDicClassImpl::IsIRPC() {
    return Ask(QexDicOp::IsIRPC, QexDicFlag::Irpc);
}
HRESULT QexDicClassImpl::IsResetOnCloning() {
    return Ask(QexDicOp::IsResetOnCloning, QexDicFlag::ResetOnCloning);
}
HRESULT QexDicClassImpl::IsResetOnNewVersion() {
    return Ask(QexDicOp::IsResetOnNewVersion, QexDicFlag::ResetOnNewVersion);
}
HRESULT QexDicClassImpl::IsLevelFour() {
    return Ask(QexDicOp::IsLevelFour, QexDicFlag::LevelFour);
}
HRESULT QexDicClassImpl::IsLevelFive() {
    return Ask(QexDicOp::IsLevelFive, QexDicFlag::LevelFive);
}

// Does the work of ListInherited for HQMDicSIMPLE, but out here is a list of HQMIDicSimple_var,
// which ListInherited cannot fill.
HRESULT QexDicClassImpl::ListSimpleAttributes(QexListValHQMIDicSimple_var& out, int withInheritance) {
    if (HRESULT hr = Enter(QexDicOp::ListSimpleAttributes); hr != S_OK)
        return hr;
    std::vector<QexDicNode*> lineage;
    if (!Lineage(lineage, withInheritance != 0))
        return E_UNEXPECTED;
    for (QexDicNode* c : lineage)
        for (QexDicNode* a : c->Children(QexDicChildren::Attributes))
            if (a->type == HQMDicSIMPLE) {
                HQMIDicSimple_var simple;
                // The type test above is what makes this unchecked cast hold.
                simple.Attach(static_cast<HQMIDicSimple*>(_store.HandOut(*a)));
                out.Append(simple);
            }
    return S_OK;
}

HRESULT QexDicRelationClassImpl::ListSubClauses(HQMIDicList& out, int withInheritance) {
    return ListInherited(QexDicOp::ListSubClauses, {QexDicChildren::SubClauses}, HQMDicANY,
                         withInheritance != 0, out);
}
