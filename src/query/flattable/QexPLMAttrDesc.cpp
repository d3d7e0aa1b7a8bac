/*
 * Implements the counted handle through which the rest of the program reads a flat-table column.
 * Construction allocates the body, copying and assigning add a reference to it, and the destructor
 * drops the handle's own. Since copies share one body, the flag written by SetFlattened shows
 * through each of them.
 */
#include <havrel/QexPLMAttrDesc.h>

#include <functional>

#include <havrel/QexPLMAttrDescInt.h>
#include <qex/QexCheck.h>

// The default constructor only sets a null pointer, so this is constant-initialised and ready
// before any dynamic initialiser in another file runs.
const QexPLMAttrDesc QexPLMAttrDesc_Null;

// Takes over the new body without an AddRef, so a body must start out with one reference.
QexPLMAttrDesc::QexPLMAttrDesc(const QexUloKeyString& name, AttrTypes type, unsigned char multivalued,
                               unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                               unsigned char usedForConcurrentEngineering)
    : _body(new QexPLMAttrDescInt(name, type, multivalued, acceptEmpty, hasDefaultDefault,
                                  usedForConcurrentEngineering)) {}

QexPLMAttrDesc::QexPLMAttrDesc(const QexPLMAttrDesc& other) : _body(other._body) {
    if (_body)
        _body->AddRef();
}

QexPLMAttrDesc& QexPLMAttrDesc::operator=(const QexPLMAttrDesc& other) {
    // Adding the new reference before dropping the old one keeps self-assignment from freeing the
    // body in between.
    if (other._body)
        other._body->AddRef();
    if (_body)
        _body->Release();
    _body = other._body;
    return *this;
}

QexPLMAttrDesc::~QexPLMAttrDesc() {
    if (_body)
        _body->Release();
}

int QexPLMAttrDesc::Compare(const QexPLMAttrDesc& a, const QexPLMAttrDesc& b) {
    if (a._body == b._body)
        return 0;
    // std::less is a total order even for pointers to unrelated objects, which a plain < does not
    // promise. The order says nothing about column names.
    return std::less<const QexPLMAttrDescInt*>{}(a._body, b._body) ? -1 : 1;
}

const QexUloKeyString& QexPLMAttrDesc::GetAttrName() const {
    // The getter returns a reference, so the null case needs an object that outlives the call.
    static const QexUloKeyString empty;
    return QEX_CHECK(_body) ? _body->_name : empty;
}

AttrTypes QexPLMAttrDesc::GetAttrType() const {
    return QEX_CHECK(_body) ? _body->_type : AttrTypes_None;
}

unsigned char QexPLMAttrDesc::IsMultivaluated() const {
    return QEX_CHECK(_body) ? _body->_multivalued : 0;
}

unsigned char QexPLMAttrDesc::IsAcceptEmpty() const {
    return QEX_CHECK(_body) ? _body->_acceptEmpty : 1;
}

unsigned char QexPLMAttrDesc::HasDefaultDefault() const {
    return QEX_CHECK(_body) ? _body->_hasDefaultDefault : 1;
}

unsigned char QexPLMAttrDesc::IsUsedForConccurrentEngineering() const {
    return QEX_CHECK(_body) ? _body->_usedForConcurrentEngineering : 1;
}

unsigned char QexPLMAttrDesc::IsFlattened() const {
    return QEX_CHECK(_body) ? _body->_flattened : 1;
}

void QexPLMAttrDesc::SetFlattened(unsigned char flag) {
    if (QEX_CHECK(_body))
        _body->_flattened = flag;
}
