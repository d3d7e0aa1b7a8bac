/*
 * Implements the counted handle on a leaf filter. The constructor looks the column up in the
 * registry and builds a body from table, column, operator and case sensitivity; SetAnyValue
 * supplies the value afterwards. Handles share a body until one of them sets a value, when Clone
 * gives that handle a body of its own. The getters read through to the body or to its column
 * descriptor.
 */
#include <havrel/QexPLMFTFilterOnAttrDesc.h>

#include <havrel/QexPLMAttrDescManager.h>
#include <havrel/QexPLMFTFilterOnAttrDescInt.h>
#include <qex/QexCheck.h>

const QexPLMFTFilterOnAttrDesc QexPLMFTFilterOnAttrDesc_Null;

QexPLMFTFilterOnAttrDesc::QexPLMFTFilterOnAttrDesc(const QexUloKeyString& table,
                                                   const QexUloKeyString& column, RelationalOperator::Op op,
                                                   CaseSensitivity::eProp caseSensitivity) {
    const QexPLMAttrDesc& found = QexPLMAttrDescManager::s().Locate(table, column);
    QEX_CHECK(!found.IsNull());
    // The body is built even when the lookup failed, so IsNull is false for such a leaf; the
    // failure shows in GetAttr().IsNull().
    _body = new QexPLMFTFilterOnAttrDescInt(table, found, op, caseSensitivity);
}

QexPLMFTFilterOnAttrDesc::QexPLMFTFilterOnAttrDesc(const QexPLMFTFilterOnAttrDesc& other)
    : _body(other._body) {
    if (_body)
        _body->AddRef();
}

QexPLMFTFilterOnAttrDesc& QexPLMFTFilterOnAttrDesc::operator=(const QexPLMFTFilterOnAttrDesc& other) {
    if (other._body)
        other._body->AddRef();
    if (_body)
        _body->Release();
    _body = other._body;
    return *this;
}

QexPLMFTFilterOnAttrDesc::~QexPLMFTFilterOnAttrDesc() {
    if (_body)
        _body->Release();
}

HRESULT QexPLMFTFilterOnAttrDesc::Clone(const QexPLMFTFilterOnAttrDesc& other) {
    if (!other._body)
        return S_OK;
    const QexPLMFTFilterOnAttrDescInt& from = *other._body;
    // The copy is complete before the old body is released below, so cloning a handle onto itself
    // works and gives it a separate body.
    auto* copy = new QexPLMFTFilterOnAttrDescInt(from._table, from._column, from._op, from._caseSensitivity);
    copy->_value = from._value;
    if (_body)
        _body->Release();
    _body = copy;
    return S_OK;
}

HRESULT QexPLMFTFilterOnAttrDesc::SetAnyValue(const QexUloAny& value) {
    if (!QEX_CHECK(_body))
        return E_UNEXPECTED;
    // A body held by this handle alone is changed in place; the detour through a copy is for
    // shared ones.
    if (_body->IsShared()) {
        // Copy on write: other handles keep the value they saw.
        QexPLMFTFilterOnAttrDesc own;
        // The new body has one reference from own, two after the assignment, and one again when
        // own dies at the end of this block. The write below therefore reaches this handle alone.
        own.Clone(*this);
        *this = own;
    }
    _body->_value.Unset();
    _body->_value = value;
    return S_OK;
}

const QexUloKeyString& QexPLMFTFilterOnAttrDesc::GetFlatTableName() const {
    static const QexUloKeyString empty;
    return QEX_CHECK(_body) ? _body->_table : empty;
}

const QexPLMAttrDesc& QexPLMFTFilterOnAttrDesc::GetAttr() const {
    return QEX_CHECK(_body) ? _body->_column : QexPLMAttrDesc_Null;
}

const QexUloKeyString& QexPLMFTFilterOnAttrDesc::GetAttrName() const {
    static const QexUloKeyString empty;
    // Two checks apply: this one for a null leaf, and the descriptor's own when the leaf holds the
    // null column. Both cases give the empty key.
    return QEX_CHECK(_body) ? _body->_column.GetAttrName() : empty;
}

AttrTypes QexPLMFTFilterOnAttrDesc::GetAttrType() const {
    return QEX_CHECK(_body) ? _body->_column.GetAttrType() : AttrTypes_None;
}

unsigned char QexPLMFTFilterOnAttrDesc::IsMultivaluated() const {
    return QEX_CHECK(_body) ? _body->_column.IsMultivaluated() : 0;
}

RelationalOperator::Op QexPLMFTFilterOnAttrDesc::GetRelationOperatorValue() const {
    return QEX_CHECK(_body) ? _body->_op : RelationalOperator::NoOp;
}

CaseSensitivity::eProp QexPLMFTFilterOnAttrDesc::GetCaseSensitivityValue() const {
    return QEX_CHECK(_body) ? _body->_caseSensitivity : CaseSensitivity::eDefault;
}

const QexUloAny& QexPLMFTFilterOnAttrDesc::GetAnyValue() const {
    static const QexUloAny unset;
    return QEX_CHECK(_body) ? _body->_value : unset;
}
