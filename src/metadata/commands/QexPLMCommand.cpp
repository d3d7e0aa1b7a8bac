/*
 * Copies a command's data out of a dictionary service once, in the constructor, so the getters
 * read members and do not go back to the service. The type-name functions all start from
 * MetaObject, which passes the shared s_meta pointer to the builder.
 */
#include <havrel/QexPLMCommand.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <qex/HQMIDicService.h>
#include <qex/QexMetaClass.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};

} // namespace

QexPLMCommand::QexPLMCommand(const QexString* iId, const QexUnicodeString* iAlias,
                             QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(iId, iAlias, iProvider) {}

QexPLMCommand::QexPLMCommand(HQMIDicService* iService, QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    // Leaves the identifier empty, the alias absent and write access at -1, which GetWriteAccess
    // answers with E_FAIL.
    if (!iService)
        return;
    QexUnicodeString name;
    iService->GetName(name);
    _id = QexUloKeyString(name);
    // Created before the service is asked, so the base's GetAlias finds a stored alias even if its
    // text is empty.
    _alias = std::make_unique<QexUnicodeString>();
    iService->GetAlias(*_alias);
    iService->GetUuid(_uuid);
    // On failure the member keeps -1 for not known; any non-zero answer, 5 for example, is stored
    // as 1.
    int writeAccess = 0;
    if (SUCCEEDED(iService->GetWriteAccess(writeAccess)))
        _writeAccess = writeAccess != 0 ? 1 : 0;
}

QexPLMCommand::~QexPLMCommand() = default;

QexMetaClass* QexPLMCommand::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMCommand", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMCommand));
}

QexMetaClass* QexPLMCommand::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMCommand::IsA() const {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMCommand");
}

int QexPLMCommand::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

HRESULT QexPLMCommand::GetWriteAccess(unsigned char& oWriteAccess) const {
    if (_writeAccess < 0)
        return E_FAIL;
    oWriteAccess = _writeAccess == 1 ? 1 : 0;
    return S_OK;
}

HRESULT QexPLMCommand::GetUuid(QexDbBinary& oUuid) const {
    // Copied before the test, so oUuid is overwritten even when the result is E_FAIL.
    oUuid = _uuid;
    return _uuid.IsEmpty() ? E_FAIL : S_OK;
}
