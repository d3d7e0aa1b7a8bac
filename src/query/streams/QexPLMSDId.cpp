/*
 * Binds a copy of a stream descriptor to a copy of a PLM identifier, with a vault URL that
 * SetVVSUrl fills in later. The getters lend pointers to the fields themselves, so a change made
 * through one alters this object and counts in the next comparison. ClassId, ClassName and
 * GetMetaObject all go through MetaObject, and each has a fallback for a null meta class.
 */
#include <havrel/QexPLMSDId.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>

namespace {
// Published once under the runtime's guard; read without it (acquire).
std::atomic<QexMetaClass*> s_meta{nullptr};
} // namespace

QexPLMSDId::QexPLMSDId(const QexPLMStreamDescriptor& descriptor, const QexPLMID& plmId)
    : _descriptor(descriptor), _plmId(plmId) {}

// The base is built anew, so nothing held in the source's QexBaseUnknown part passes to the copy.
QexPLMSDId::QexPLMSDId(const QexPLMSDId& other)
    : QexBaseUnknown(), _descriptor(other._descriptor), _plmId(other._plmId), _vvsUrl(other._vvsUrl) {}

QexPLMSDId& QexPLMSDId::operator=(const QexPLMSDId& other) {
    if (this != &other) {
        _descriptor = other._descriptor;
        _plmId = other._plmId;
        _vvsUrl = other._vvsUrl;
    }
    return *this;
}

QexPLMSDId::~QexPLMSDId() = default;

bool QexPLMSDId::operator!=(const QexPLMSDId& other) const {
    if (this == &other)
        return false;
    // Descriptor equality covers format and role only and logs an error on each call; descriptors
    // that differ in late type alone do not make the objects differ.
    return !(_descriptor == other._descriptor) || !(_plmId == other._plmId) || _vvsUrl != other._vvsUrl;
}

HRESULT QexPLMSDId::GetStreamDescriptor(QexPLMStreamDescriptor*& descriptor) {
    descriptor = &_descriptor;
    return S_OK;
}

HRESULT QexPLMSDId::GetPLMId(QexPLMID*& plmId) {
    plmId = &_plmId;
    return S_OK;
}

HRESULT QexPLMSDId::GetVVSUrl(QexVVSUrl*& url) {
    url = &_vvsUrl;
    return S_OK;
}

HRESULT QexPLMSDId::SetVVSUrl(QexVVSUrl* url) {
    if (!url)
        return E_INVALIDARG;
    _vvsUrl = *url;
    return S_OK;
}

QexMetaClass* QexPLMSDId::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMSDId", &QexBaseUnknown::MetaObject,
                                                   "QexNULL", sizeof(QexPLMSDId));
}

const GUID& QexPLMSDId::ClassId() {
    const QexMetaClass* meta = MetaObject();
    return meta ? meta->ClassId() : GUID_NULL;
}

const char* QexPLMSDId::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMSDId");
}

QexMetaClass* QexPLMSDId::GetMetaObject() const {
    QexMetaClass* meta = MetaObject();
    return meta ? meta : QexBaseUnknown::GetMetaObject();
}
