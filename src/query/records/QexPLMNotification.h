#pragma once
// The notification a provider connection raises: the connection (one reference, or none) and what
// happened.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexNotification.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUnicodeString.h>

class QexIPLMProviderConnection;

// What happened; the values are the providers'.
using QexPLMNotifOperation = std::int32_t;

class HAVREL_API QexPLMNotification : public QexNotification {
public:
    QexPLMNotification(QexIPLMProviderConnection* connection, QexPLMNotifOperation operation);
    QexPLMNotification(const QexPLMNotification&) = delete;
    QexPLMNotification& operator=(const QexPLMNotification&) = delete;

    // E_FAIL for a null pointer.
    HRESULT GetOperation(QexPLMNotifOperation* operation) const;
    // A new text the caller deletes, from the connection's provider descriptor. E_INVALIDARG for a null
    // pointer or a set *id; E_FAIL without a connection.
    HRESULT GetInstanceId(QexUnicodeString** id) const;
    // E_INVALIDARG for a null pointer; E_FAIL without a connection.
    HRESULT GetRepositoryName(QexPLMRepositoryName* name) const;

protected:
    ~QexPLMNotification() override;

private:
    QexIPLMProviderConnection* _connection; // one reference, or null
    QexPLMNotifOperation _operation;
};
