/*
 * Couples a validity flag with an optional error that takes precedence over it. Each result owns
 * one reference on its error: construction and copying add one, assignment swaps one, destruction
 * drops one. GetPathValidity reports the flag only when there is no error, and GetReturnedError is
 * how a caller then obtains the cause.
 */
#include "QexPLMValidityResult.h"

#include <atomic>

#include <havrel/QexIPLMError.h>
#include <havrel/QexPLMMetaObjectBuilder.h>

namespace {
// Published once under the runtime's guard; read without it (acquire).
std::atomic<QexMetaClass*> s_meta{nullptr};
} // namespace

QexPLMValidityResult::QexPLMValidityResult(const QexPLMID& id, unsigned char validity, QexIPLMError* error)
    : _id(id), _validity(validity), _error(error) {
    if (_error)
        _error->AddRef();
}

// The base is default-constructed rather than copied, so none of the source's base state is
// carried over; only the three members are.
QexPLMValidityResult::QexPLMValidityResult(const QexPLMValidityResult& other)
    : QexBaseUnknown(), _id(other._id), _validity(other._validity), _error(other._error) {
    if (_error)
        _error->AddRef();
}

QexPLMValidityResult& QexPLMValidityResult::operator=(const QexPLMValidityResult& other) {
    if (this == &other)
        return *this;
    // The new reference is taken before the old one is dropped. If two results share an error
    // whose count is 2, the count goes 2, 3, 2 and never nears zero.
    if (other._error)
        other._error->AddRef();
    if (_error)
        _error->Release();
    _id = other._id;
    _validity = other._validity;
    _error = other._error;
    return *this;
}

QexPLMValidityResult::~QexPLMValidityResult() {
    if (_error)
        _error->Release();
}

QexMetaClass* QexPLMValidityResult::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(
        s_meta, "QexPLMValidityResult", &QexBaseUnknown::MetaObject, "QexNULL", sizeof(QexPLMValidityResult));
}

const GUID& QexPLMValidityResult::ClassId() {
    const QexMetaClass* meta = MetaObject();
    // Yields GUID_NULL when no meta object could be obtained.
    return meta ? meta->ClassId() : GUID_NULL;
}

const char* QexPLMValidityResult::ClassName() {
    return "QexPLMValidityResult";
}

QexMetaClass* QexPLMValidityResult::GetMetaObject() const {
    QexMetaClass* meta = MetaObject();
    return meta ? meta : QexBaseUnknown::GetMetaObject();
}

int QexPLMValidityResult::operator!=(const QexPLMValidityResult& other) const {
    // The same object is equal to itself without asking the error to compare.
    if (this == &other)
        return 0;
    // The plain members are compared first, so the virtual-style comparison of errors runs only
    // when identifier and flag already match.
    if (_id != other._id || _validity != other._validity)
        return 1;
    if (!_error && !other._error)
        return 0;
    if (!_error || !other._error)
        return 1;
    // Both errors exist here, so they are compared by content: two separate but equal error
    // objects still make equal results.
    return _error->IsEqual(other._error) ? 0 : 1;
}

HRESULT QexPLMValidityResult::GetPathValidity(unsigned char* validity) const {
    if (!validity)
        return E_INVALIDARG;
    // An error overrides the stored flag: a result built with flag 1 and an error gives 0 and
    // E_FAIL.
    if (_error) {
        *validity = 0;
        return E_FAIL;
    }
    *validity = _validity;
    return S_OK;
}

HRESULT QexPLMValidityResult::GetReturnedError(QexIPLMError** error) const {
    if (!error)
        return E_INVALIDARG;
    if (!_error)
        return S_OK;
    // Writing over a held pointer would lose its reference.
    if (*error)
        return E_INVALIDARG;
    // This reference is for the caller, who releases it; the result keeps its own.
    _error->AddRef();
    *error = _error;
    // S_FALSE passes the SUCCEEDED test, so a caller must compare the code itself to tell an error
    // from none.
    return S_FALSE;
}
