/*
 * Holds one object's maturity data, with two members that need care: a counted error and a change
 * stamp. The constructor takes a reference on the error and the destructor gives it back. The
 * stamp starts invalid, and since SetCEStamp refuses invalid stamps, GetCEStamp fails until the
 * first successful set and succeeds from then on.
 */
#include <havrel/QexPLMMaturityInfo.h>

#include <atomic>

#include <havrel/QexIPLMError.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <qex/QexPLMCEStampServices.h>

namespace {
// Published once under the runtime's guard; read without it (acquire).
std::atomic<QexMetaClass*> s_meta{nullptr};
} // namespace

// The error arrives const, but counting references changes it, so the const is cast away for the
// field.
QexPLMMaturityInfo::QexPLMMaturityInfo(const QexPLMID& iId, const QexUnicodeString& iState,
                                       const QexListValQexUnicodeString& iEvents, const QexIPLMError* iError)
    : _plmId(iId), _state(iState), _eventList(iEvents), _returnedError(const_cast<QexIPLMError*>(iError)),
      _ceStamp(QexPLMCEStampServices::CreateInvalidCEStamp()) {
    // Balanced by the Release in the destructor; copying is deleted, so no second object can
    // release the same reference.
    if (_returnedError)
        _returnedError->AddRef();
}

QexPLMMaturityInfo::~QexPLMMaturityInfo() {
    if (_returnedError)
        _returnedError->Release();
}

QexMetaClass* QexPLMMaturityInfo::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMMaturityInfo", &QexBaseUnknown::MetaObject,
                                                   "QexNULL", sizeof(QexPLMMaturityInfo));
}

const GUID& QexPLMMaturityInfo::ClassId() {
    // Without a meta object the caller still gets a valid reference, to GUID_NULL.
    const QexMetaClass* meta = MetaObject();
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMMaturityInfo::GetMetaObject() const {
    QexMetaClass* meta = MetaObject();
    // Falls back to the base class's meta object when this class's own could not be obtained.
    return meta ? meta : QexBaseUnknown::GetMetaObject();
}

HRESULT QexPLMMaturityInfo::GetCEStamp(QexPLMCEStamp& oStamp) const {
    if (!_ceStamp.IsValid())
        return E_FAIL;
    oStamp = _ceStamp;
    return S_OK;
}

HRESULT QexPLMMaturityInfo::SetCEStamp(const QexPLMCEStamp& iStamp) {
    // Rejecting before the assignment keeps an earlier valid stamp in place.
    if (!iStamp.IsValid())
        return E_FAIL;
    _ceStamp = iStamp;
    return S_OK;
}
