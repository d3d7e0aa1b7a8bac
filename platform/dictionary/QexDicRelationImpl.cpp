/*
 * Answers relation, key and service queries from the element's node. The simple methods pass an
 * operation and a key to a base helper that reads a link, flag, number or child list. The others
 * call Enter themselves first and return its code unchanged when it is not S_OK, so an injected
 * code ends the call before any output is touched.
 */
#include <qex/QexDicRelationImpl.h>

#include <qex/HQMIDicSimple.h>

HRESULT QexDicRelationshipImpl::GetTarget(HQMIDicElement** out) {
    return HandLink(QexDicOp::GetTarget, QexDicLink::Target, out);
}
HRESULT QexDicRelationshipImpl::IsMultiValuated() {
    return Ask(QexDicOp::IsMultiValuated, QexDicFlag::MultiValued);
}
HRESULT QexDicRelationshipImpl::GetCardinality1(int& out) {
    return ReadInt(QexDicOp::GetCardinality1, QexDicInt::Cardinality1, out);
}
HRESULT QexDicRelationshipImpl::GetCardinality2(int& out) {
    return ReadInt(QexDicOp::GetCardinality2, QexDicInt::Cardinality2, out);
}

template <class I>
HRESULT QexDicSemanticOps<I>::GetSRMetaData(QexUnicodeString& type, QexUnicodeString& role,
                                            QexUnicodeString& semantics) {
    // The this-> is required: Enter and _node belong to a base that depends on I, and unqualified
    // names are not looked up there.
    if (HRESULT hr = this->Enter(QexDicOp::GetSRMetaData); hr != S_OK)
        return hr;
    const QexDicNode& n = this->_node;
    // S_FALSE needs all three texts to be missing, and then the outputs stay untouched. With only
    // a role "r" present, the call gives "", "r", "" and S_OK.
    if (!n.Text(QexDicText::SrType) && !n.Text(QexDicText::SrRole) && !n.Text(QexDicText::SrSemantics))
        return S_FALSE;
    type = QexUnicodeString(n.TextOr(QexDicText::SrType, ""));
    role = QexUnicodeString(n.TextOr(QexDicText::SrRole, ""));
    semantics = QexUnicodeString(n.TextOr(QexDicText::SrSemantics, ""));
    return S_OK;
}

template <class I> HRESULT QexDicSemanticOps<I>::GetFather(HQMIDicElement** out) {
    return this->HandLink(QexDicOp::GetFather, QexDicLink::Father, out);
}

// Lists the element's own attributes first, then, when withInheritance is non-zero, those of its
// father, grandfather and so on. With zero the loop ends after one pass.
template <class I> HRESULT QexDicSemanticOps<I>::ListSimpleAttributes(HQMIDicList& out, int withInheritance) {
    if (HRESULT hr = this->Enter(QexDicOp::ListSimpleAttributes); hr != S_OK)
        return hr;
    int depth = 0;
    for (const QexDicNode* n = &this->_node; n; n = withInheritance ? n->Link(QexDicLink::Father) : nullptr) {
        // Stops a father chain that loops back on itself. Exactly QexDicMaxDepth levels pass; one
        // more returns E_UNEXPECTED, with the attributes of the earlier levels already in out.
        if (!QEX_CHECK(++depth <= QexDicMaxDepth))
            return E_UNEXPECTED;
        this->AppendAll(n->Children(QexDicChildren::Attributes), out);
    }
    return S_OK;
}

// The template's bodies are in this .cpp, so each interface that uses them needs an instantiation
// here, or its users fail to link.
template class QexDicSemanticOps<HQMIDicSubRelationship>;
template class QexDicSemanticOps<HQMIDicPathType>;

HRESULT QexDicSubRelationshipImpl::IsMultiValuated() {
    return Ask(QexDicOp::IsMultiValuated, QexDicFlag::MultiValued);
}
HRESULT QexDicSubRelationshipImpl::GetCardinality1(int& out) {
    return ReadInt(QexDicOp::GetCardinality1, QexDicInt::Cardinality1, out);
}
HRESULT QexDicSubRelationshipImpl::GetCardinality2(int& out) {
    return ReadInt(QexDicOp::GetCardinality2, QexDicInt::Cardinality2, out);
}

HRESULT QexDicSubClauseImpl::ListTargets(HQMIDicList& out) {
    return HandList(QexDicOp::ListTargets, QexDicChildren::Targets, out);
}

HRESULT QexDicUniqueKeyImpl::GetUKAttributes(QexListValHQMIDicSimple_var& out) {
    if (HRESULT hr = Enter(QexDicOp::GetUKAttributes); hr != S_OK)
        return hr;
    for (QexDicNode* a : _node.Children(QexDicChildren::UkAttributes)) {
        HQMIDicSimple_var simple;
        // HandOut already returns a reference for the caller, which Attach passes to simple. The
        // cast is unchecked, so each child under UkAttributes must have an object that implements
        // HQMIDicSimple.
        simple.Attach(static_cast<HQMIDicSimple*>(_store.HandOut(*a)));
        out.Append(simple);
    }
    return S_OK;
}

HRESULT QexDicServiceImpl::GetUuid(QexDbBinary& out) {
    if (HRESULT hr = Enter(QexDicOp::GetUuid); hr != S_OK)
        return hr;
    // An element without a uuid is no error: S_FALSE is returned and out keeps its previous value.
    if (!_node.uuid)
        return S_FALSE;
    out = *_node.uuid;
    return S_OK;
}
HRESULT QexDicServiceImpl::GetWriteAccess(int& out) {
    return ReadInt(QexDicOp::GetWriteAccess, QexDicInt::WriteAccess, out);
}
