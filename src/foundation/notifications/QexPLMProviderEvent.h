#pragma once
// What a provider recorded while serving one adapter operation: the command it ran, its repository
// and name, how long it took, when it began and how it ended. Leak-tracked. The command may carry a
// login, ticket or token: nothing here traces or reports it.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMProviderEvent : public QexBaseUnknown {
public:
    // The creation time is the time of day minus the elapsed time's whole seconds.
    QexPLMProviderEvent(const QexPLMRepositoryName& repository, const QexUnicodeString& provider,
                        const QexUnicodeString& command, std::uint32_t elapsedMs);
    QexPLMProviderEvent(const QexPLMProviderEvent&) = delete;
    QexPLMProviderEvent& operator=(const QexPLMProviderEvent&) = delete;

    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

    void GetProviderInfos(QexPLMRepositoryName& repository, QexUnicodeString& provider) const;
    QexUnicodeString& GetProviderCommand() { return _ProviderCommand; }
    std::uint32_t GetElapsedTime() const { return _ElapsedTime; }
    const QexUnicodeString& GetCreationTime() const { return _CreationTime; }
    void SetEventStatus(HRESULT status) { _EventStatus = status; }
    HRESULT GetEventStatus() const { return _EventStatus; }

    unsigned long AddRef() override;
    unsigned long Release() override;

protected:
    ~QexPLMProviderEvent() override;

private:
    QexUnicodeString _ProviderCommand;
    QexPLMRepositoryName _Repository;
    QexUnicodeString _ProviderName;
    std::uint32_t _ElapsedTime;
    QexUnicodeString _CreationTime;
    HRESULT _EventStatus = E_FAIL;
};
