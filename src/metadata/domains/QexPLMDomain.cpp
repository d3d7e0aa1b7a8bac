#include <havrel/QexPLMDomain.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeLevel.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexMetaClass.h>
#include <qex/QexZazidirLevel.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};

} // namespace

QexPLMDomain::QexPLMDomain(const QexString* iId, const QexUnicodeString* iAlias,
                           QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(iId, iAlias, iProvider) {}

QexPLMDomain::QexPLMDomain(HQMIDicPackage* iPackage, QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(nullptr, nullptr, iProvider), _package(iPackage) {
    if (!_package)
        return;
    _package->AddRef();
    QexUnicodeString name;
    _package->GetName(name);
    _Id = QexUloKeyString(name);
}

QexPLMDomain::~QexPLMDomain() {
    if (_types)
        for (int i = 1; i <= _types->Size(); ++i)
            if (QexPLMType* type = (*_types)[i])
                type->Release();
    if (_package)
        _package->Release();
}

QexMetaClass* QexPLMDomain::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMDomain", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMDomain));
}

QexMetaClass* QexPLMDomain::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMDomain::IsA() const {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMDomain");
}

int QexPLMDomain::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

HRESULT QexPLMDomain::AddType(QexPLMType* iType) {
    if (!iType)
        return E_INVALIDARG;
    if (!_types)
        _types = std::make_unique<QexListPtrQexPLMType>();
    iType->AddRef();
    _types->Append(iType);
    return S_OK;
}

HRESULT QexPLMDomain::GetType(const QexString* iName, QexPLMType** oType, unsigned char checkNewTyping) {
    if (!oType || *oType || !iName)
        return E_INVALIDARG;
    if (!_types)
        return S_FALSE;
    for (int i = 1; i <= _types->Size(); ++i) {
        QexPLMType* type = (*_types)[i];
        if (!type || !type->IsIDEqualTo(*iName))
            continue;
        if (checkNewTyping == 1 && QexPLMTypeLevel::IsPureV2Type(type) == S_OK &&
            QexZazidirLevel::NewTyping() == 0)
            return S_FALSE;
        type->AddRef();
        *oType = type;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT QexPLMDomain::GetType(const QexString& iName, QexPLMType*& oType, unsigned char checkNewTyping) {
    return GetType(&iName, &oType, checkNewTyping);
}
