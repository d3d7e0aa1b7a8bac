#pragma once
// One service of a dictionary class seen as a command of a PLM type: its name, alias, identifier and
// whether running it needs write access.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexBinary.h>

class HQMIDicService;
class QexMetaClass;

class HAVREL_API QexPLMCommand : public QexPLMBaseObject {
public:
    // A command with no identifier and write access not known.
    QexPLMCommand(const QexString* iId, const QexUnicodeString* iAlias, QexIPLMProviderDesc* iProvider);
    // A command read from the service (nothing read from a null one).
    QexPLMCommand(HQMIDicService* iService, QexIPLMProviderDesc* iProvider);
    QexPLMCommand(const QexPLMCommand&) = delete;
    QexPLMCommand& operator=(const QexPLMCommand&) = delete;

    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    // E_FAIL, flag unchanged, when the service did not answer it.
    HRESULT GetWriteAccess(unsigned char& oWriteAccess) const;

protected:
    ~QexPLMCommand() override;

private:
    friend struct QexPLMCommandPeer; // tests

    // E_FAIL when the command has no identifier.
    HRESULT GetUuid(QexDbBinary& oUuid) const;

    QexDbBinary _uuid;
    int _writeAccess = -1;
};
