#pragma once
// Maturity of one object: its identifier, its state, the maturity events it accepts and its change
// stamp, with the error that came with them. The change stamp is also offered through the
// system-attribute interfaces QexIPLMSystemAttrRead and QexIPLMSystemAttrWrite (forwarding objects).
#include <qex/QexBaseUnknown.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMCEStamp.h>
#include <qex/QexPLMID.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

class QexIPLMError;

class HAVREL_API QexPLMMaturityInfo : public QexBaseUnknown {
public:
    // Values the caller already has; the info takes its own reference on the error (none when null).
    // The change stamp starts invalid.
    QexPLMMaturityInfo(const QexPLMID& iId, const QexUnicodeString& iState,
                       const QexListValQexUnicodeString& iEvents, const QexIPLMError* iError);
    QexPLMMaturityInfo(const QexPLMMaturityInfo&) = delete;
    QexPLMMaturityInfo& operator=(const QexPLMMaturityInfo&) = delete;

    // Meta class "QexPLMMaturityInfo", kind 1, base QexBaseUnknown, late type "QexNULL"; the class
    // cannot be created by name.
    static QexMetaClass* MetaObject();
    static const GUID& ClassId();
    QexMetaClass* GetMetaObject() const override;

    // E_FAIL, out unchanged, while the stamp is invalid.
    HRESULT GetCEStamp(QexPLMCEStamp& oStamp) const;
    // E_FAIL, nothing stored, for an invalid stamp.
    HRESULT SetCEStamp(const QexPLMCEStamp& iStamp);

protected:
    ~QexPLMMaturityInfo() override;

private:
    QexPLMID _plmId;
    QexUnicodeString _state;
    QexListValQexUnicodeString _eventList;
    QexIPLMError* _returnedError; // one reference, or null
    QexPLMCEStamp _ceStamp;
};
