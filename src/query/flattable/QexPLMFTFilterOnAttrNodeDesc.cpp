/*
 * Implements the counted handle on a node of the filter tree. Add and SetConditionalOperatorValue
 * change a body while its editable flag is set; copying or assigning clears that flag on the
 * shared body for good, so a child must be finished before it is added. IsLeaf and the list
 * getters first ask _IsRuleVerified whether the node holds exactly one kind of content. _Search
 * walks the tree for the value that a column is compared with.
 */
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>

#include <havrel/QexPLMFTFilterOnAttrNodeDescInt.h>
#include <qex/QexCheck.h>

const QexPLMFTFilterOnAttrNodeDesc QexPLMFTFilterOnAttrNodeDesc_Null;

namespace {

// Null and malformed nodes still have to answer with a reference that stays valid after the call.
const QexUloArray<QexPLMFTFilterOnAttrDesc>& NoLeaves() {
    static const QexUloArray<QexPLMFTFilterOnAttrDesc> empty;
    return empty;
}

const QexUloArray<QexPLMFTFilterOnAttrNodeDesc>& NoChildren() {
    static const QexUloArray<QexPLMFTFilterOnAttrNodeDesc> empty;
    return empty;
}

} // namespace

QexPLMFTFilterOnAttrNodeDesc::QexPLMFTFilterOnAttrNodeDesc(ConditionalOperator::eProp op)
    : _body(new QexPLMFTFilterOnAttrNodeDescInt(op)) {}

QexPLMFTFilterOnAttrNodeDesc::QexPLMFTFilterOnAttrNodeDesc(const QexPLMFTFilterOnAttrNodeDesc& other)
    : _body(other._body) {
    if (_body) {
        _body->AddRef();
        // The flag sits in the shared body, so the source handle is frozen too. Otherwise an Add
        // through one handle would change the tree seen through the other.
        Freeze();
    }
}

QexPLMFTFilterOnAttrNodeDesc&
QexPLMFTFilterOnAttrNodeDesc::operator=(const QexPLMFTFilterOnAttrNodeDesc& other) {
    if (other._body) {
        // Taking the reference first keeps self-assignment from freeing the body; the node is
        // frozen in that case as well.
        other._body->AddRef();
        other.Freeze();
    }
    if (_body)
        _body->Release();
    _body = other._body;
    return *this;
}

QexPLMFTFilterOnAttrNodeDesc::~QexPLMFTFilterOnAttrNodeDesc() {
    if (_body)
        _body->Release();
}

void QexPLMFTFilterOnAttrNodeDesc::Freeze() const {
    // Needs a body, which both callers have tested for. It can be const because the handle's
    // pointer stays as it is and only the body changes.
    _body->_editable = 0;
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::Add(const QexPLMFTFilterOnAttrDesc& leaf) {
    return _Add(leaf);
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::Add(const QexPLMFTFilterOnAttrNodeDesc& child) {
    return _Add(child);
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::_Add(const QexPLMFTFilterOnAttrDesc& leaf) {
    if (!QEX_CHECK(_body && _body->_editable && _body->_children.Size() == 0))
        return E_UNEXPECTED;
    _body->_leaves.Append(leaf);
    return S_OK;
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::_Add(const QexPLMFTFilterOnAttrNodeDesc& child) {
    if (!QEX_CHECK(_body && _body->_editable && _body->_leaves.Size() == 0))
        return E_UNEXPECTED;
    // A node added to itself would hold itself for good.
    if (!QEX_CHECK(child._body != _body))
        return E_UNEXPECTED;
    // Append stores a copy of the handle, which freezes the child. That also rules out longer
    // loops: once A holds B, B refuses to take A.
    _body->_children.Append(child);
    return S_OK;
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::SetConditionalOperatorValue(ConditionalOperator::eProp op) {
    // This lets a default-constructed node start a tree.
    if (!_body) {
        _body = new QexPLMFTFilterOnAttrNodeDescInt(op);
        return S_OK;
    }
    if (!QEX_CHECK(_body->_editable))
        return E_UNEXPECTED;
    _body->_op = op;
    return S_OK;
}

ConditionalOperator::eProp QexPLMFTFilterOnAttrNodeDesc::GetConditionalOperatorValue() const {
    return QEX_CHECK(_body) ? _body->_op : ConditionalOperator::eNone;
}

unsigned char QexPLMFTFilterOnAttrNodeDesc::_IsRuleVerified() const {
    if (!_body)
        return 1;
    // An exclusive or of the two tests: 2 leaves with 0 children pass, while 0 with 0 or 1 with 1
    // fail.
    return (_body->_leaves.Size() > 0) != (_body->_children.Size() > 0) ? 1 : 0;
}

unsigned char QexPLMFTFilterOnAttrNodeDesc::IsLeaf() const {
    if (!QEX_CHECK(_IsRuleVerified()))
        return 0;
    return !_body || _body->_leaves.Size() > 0 ? 1 : 0;
}

const QexUloArray<QexPLMFTFilterOnAttrDesc>& QexPLMFTFilterOnAttrNodeDesc::GetListOfTerminalNode() const {
    if (!QEX_CHECK(_body && _IsRuleVerified()))
        return NoLeaves();
    return _body->_leaves;
}

const QexUloArray<QexPLMFTFilterOnAttrNodeDesc>&
QexPLMFTFilterOnAttrNodeDesc::GetListOfIntermediateNode() const {
    if (!QEX_CHECK(_body && _IsRuleVerified()))
        return NoChildren();
    return _body->_children;
}

HRESULT QexPLMFTFilterOnAttrNodeDesc::Clone(const QexPLMFTFilterOnAttrNodeDesc& other) {
    if (!QEX_CHECK(!_body))
        return E_UNEXPECTED;
    if (!other._body)
        return S_OK;
    // The tree is built in a local node, so a failure part-way leaves this handle null.
    QexPLMFTFilterOnAttrNodeDesc copy(other._body->_op);
    const QexUloArray<QexPLMFTFilterOnAttrNodeDesc>& children = other._body->_children;
    for (int i = 1; i <= children.Size(); ++i) {
        QexPLMFTFilterOnAttrNodeDesc child;
        // The recursion gives each child a body of its own; a null child stays null. The Append
        // below then freezes the child, so in the finished copy the root alone can be edited.
        if (const HRESULT hr = child.Clone(children[i]); FAILED(hr))
            return hr;
        copy._body->_children.Append(child);
    }
    const QexUloArray<QexPLMFTFilterOnAttrDesc>& leaves = other._body->_leaves;
    for (int i = 1; i <= leaves.Size(); ++i) {
        QexPLMFTFilterOnAttrDesc leaf;
        // The leaf gets a new body but keeps the registered column handle, so _Search still
        // matches it.
        leaf.Clone(leaves[i]);
        copy._body->_leaves.Append(leaf);
    }
    // The copy is handed over without sharing, so it stays editable.
    std::swap(_body, copy._body);
    _body->_editable = 1;
    return S_OK;
}

QexUloAny QexPLMFTFilterOnAttrNodeDesc::_Search(const QexPLMAttrDesc& column) const {
    if (!QEX_CHECK(_body))
        return QexUloAny();
    if (!IsLeaf()) {
        for (int i = 1; i <= _body->_children.Size(); ++i) {
            // Depth first and in order, the first set value wins. Unset means that the child has
            // no leaf on the column or one without a value, and the search goes on either way.
            QexUloAny found = _body->_children[i]._Search(column);
            if (!found.IsUnset())
                return found;
        }
        return QexUloAny();
    }
    // Columns match by shared body, not by name, so the caller must pass the registered descriptor
    // of the same table. The first matching leaf ends the search in this node, even if its value
    // is unset.
    for (int i = 1; i <= _body->_leaves.Size(); ++i)
        if (_body->_leaves[i].GetAttr() == column)
            return _body->_leaves[i].GetAnyValue();
    return QexUloAny();
}
