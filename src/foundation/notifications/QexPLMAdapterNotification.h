#pragma once
// The notification the adapter sends for each of its operations: the operation's mask, when it began
// and how long it took, its final status, a UUID of its own, and the provider events recorded while it
// ran, grouped by (repository, provider). Leak-tracked while HavrelMlk::Activated419() holds.
// Cannot be created by class name.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexListPtr.h>
#include <qex/QexNotification.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexSysSimpleHashTable.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class HAVREL_API QexPLMAdapterNotification : public QexNotification {
public:
    explicit QexPLMAdapterNotification(std::int64_t adapterEvent);
    QexPLMAdapterNotification(const QexPLMAdapterNotification&) = delete;
    QexPLMAdapterNotification& operator=(const QexPLMAdapterNotification&) = delete;

    static QexMetaClass* MetaObject();
    static const char* ClassName();
    static const GUID& ClassId();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    std::int64_t GetAdapterEvent() const { return _AdapterEvent; }
    // The display name of the first operation bit set, in the operations' test order;
    // "PLMAdapterNotification" when none is.
    static const char* GetName(std::int64_t mask);

    QexUnicodeString& GetCreationTime() { return _CreationTime; }
    // Reads and releases the timer; a second call changes nothing.
    void SetReadyToDispatch();
    // In milliseconds; 0 until SetReadyToDispatch.
    unsigned int GetElapsedTime() const { return _ElapsedTimeSet ? _ElapsedTime : 0; }
    void SetStatus(HRESULT status) { _Status = status; }
    HRESULT GetStatus() const { return _Status; }
    QexUuid GetUuid() const { return _Uuid; }

    // E_INVALIDARG for a null event; the notification takes two references, one for its list and one
    // for the event's group.
    HRESULT AddPvEvent(class QexPLMProviderEvent* event);
    unsigned int GetNbPvEvents() const { return static_cast<unsigned int>(_PvEvents.Size()); }
    unsigned int GetNbPvEvents(const QexPLMRepositoryName& repository,
                               const QexUnicodeString& provider) const;
    // Appends every event, in the order added, each with one new reference.
    void GetPvEvents(QexListPtrQexPLMProviderEvent& events) const;
    // The group's events in a new list the caller owns, each with one new reference. A list already in
    // the pointer is deleted first (its references are the caller's). E_FAIL, pointer untouched, for a
    // pair without events.
    HRESULT GetPvEvents(const QexPLMRepositoryName& repository, const QexUnicodeString& provider,
                        QexListPtrQexPLMProviderEvent*& events) const;

    unsigned long AddRef() override;
    unsigned long Release() override;

protected:
    ~QexPLMAdapterNotification() override;

private:
    void ReleaseTimer();

    QexListPtrQexPLMProviderEvent _PvEvents;
    std::int64_t _AdapterEvent;
    unsigned int _TimerId;
    QexUnicodeString _CreationTime;
    unsigned int _ElapsedTime = 0;
    bool _ElapsedTimeSet = false;
    QexSysSimpleHashTable _PvEventGroups;
    HRESULT _Status = E_FAIL;
    QexUuid _Uuid;
    bool _tracked; // whether the construction was told to the leak tracker
};
