/*
 * Implements a notification that carries an adapter event mask, its creation time, the elapsed
 * time up to dispatch and the provider events gathered meanwhile. Construction starts a timer and
 * SetReadyToDispatch reads and releases it. AddPvEvent files each event twice, in a flat list that
 * keeps arrival order and in a hash table group for its repository and provider, and the getters
 * read one or the other. Instances share a tracker, which reports constructions, destructions and
 * reference changes when tracking is on, and a cached meta object.
 */
#include <havrel/QexPLMAdapterNotification.h>

#include <atomic>
#include <string>

#include <havrel/HavrelMlk.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMProviderEvent.h>
#include <qex/QexTimes.h>
#include <qex/QexUloMlkTracker.h>

#include "HavrelTimeOfDay.h"

namespace {

QexUloMlkTracker s_tracker;
std::atomic<QexMetaClass*> s_meta{nullptr};

void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

// A group of the provider events of one (repository, provider) pair. The key text is what tells two
// groups apart; its hash only picks the bucket.
class ProviderEventGroup : public QexBaseUnknown {
public:
    // The key is moved into _text first and hashed from there in the body. _Key is declared before
    // _text, so an initialiser for it would run before _text exists.
    explicit ProviderEventGroup(std::string key) : _text(std::move(key)) {
        _Key = QexUnicodeString(_text).ComputeHashKey();
    }
    std::uint32_t _Key;
    std::string _text;
    QexListPtrQexPLMProviderEvent _Events;

protected:
    // Gives back the reference AddPvEvent took for this group's list. The list counts from 1.
    // Being protected, the destructor is reached through Release, so groups must live on the heap.
    ~ProviderEventGroup() override {
        for (int i = 1; i <= _Events.Size(); ++i)
            _Events[i]->Release();
    }
};

std::string GroupText(const QexPLMRepositoryName& repository, const QexUnicodeString& provider) {
    return repository.str() + provider.str();
}

// Reads the stored hash, so a lookup needs a complete group as its probe, not just a key text.
std::uint32_t HashGroup(const void* entry) {
    return static_cast<const ProviderEventGroup*>(entry)->_Key;
}

// Returns 1 for equal and 0 for different, the reverse of the strcmp convention.
int CompareGroups(const void* a, const void* b) {
    return static_cast<const ProviderEventGroup*>(a)->_text ==
                   static_cast<const ProviderEventGroup*>(b)->_text
               ? 1
               : 0;
}

// Drops the creation reference that the table took over when AddPvEvent inserted the group.
void FreeGroup(void* entry) {
    static_cast<ProviderEventGroup*>(entry)->Release();
}

// Builds a temporary group because the table compares entries with entries. The result is borrowed
// from the table, or null when the pair has no events; callers must not release it.
const ProviderEventGroup* FindGroup(const QexSysSimpleHashTable& groups,
                                    const QexPLMRepositoryName& repository,
                                    const QexUnicodeString& provider) {
    ProviderEventGroup* probe = new ProviderEventGroup(GroupText(repository, provider));
    const auto* found = static_cast<const ProviderEventGroup*>(groups.Locate(probe));
    probe->Release();
    return found;
}

struct KindName {
    std::int64_t mask;
    const char* name;
};

// In the order GetName tests them; Navigate (bit 14) and Copy (bit 29) have no name of their own.
constexpr KindName s_names[] = {
    {1LL << 0, "PLMAdapter::PrepareConnect"},
    {1LL << 1, "PLMAdapter::Connect"},
    {1LL << 2, "PLMAdapter::Query"},
    {1LL << 4, "PLMAdapter::Open"},
    {1LL << 3, "PLMAdapter::Expand"},
    {1LL << 5, "PLMAdapter::FetchQuery"},
    {1LL << 6, "PLMAdapter::QueryCount"},
    {1LL << 7, "PLMAdapter::Save"},
    {1LL << 8, "PLMAdapter::NewVersion"},
    {1LL << 19, "PLMAdapter::Import"},
    {1LL << 9, "PLMAdapter::CheckEdit"},
    {1LL << 10, "PLMAdapter::DeleteRef"},
    {1LL << 11, "PLMAdapter::Maturity"},
    {1LL << 12, "PLMAdapter::Clone"},
    {1LL << 13, "PLMAdapter::LockUnlock"},
    {1LL << 15, "PLMAdapter::LoadSecurityEnv"},
    {1LL << 16, "PLMAdapter::Disconnect"},
    {1LL << 17, "PLMAdapter::LoadEnvironment"},
    {1LL << 23, "PLMAdapter::LoadModeler"},
    {1LL << 18, "PLMAdapter::LoadDomain"},
    {1LL << 20, "PLMAdapter::Commit"},
    {1LL << 21, "PLMAdapter::Rollback"},
    {1LL << 22, "PLMAdapter::PushExpand"},
    {1LL << 24, "PLMAdapter::AutoNaming"},
    {1LL << 25, "PLMAdapter::Versioning"},
    {1LL << 26, "PLMAdapter::ProcedureCall"},
    {1LL << 27, "PLMAdapter::ChangeControl"},
    {1LL << 28, "PLMAdapter::History"},
    {1LL << 31, "PLMAdapter::WorkspaceManagement"},
    {1LL << 30, "PLMAdapter::QueryValidity"},
    {1LL << 33, "PLMAdapter::SearchQuery"},
    {1LL << 32, "PLMAdapter::Refresh"},
    {1LL << 35, "PLMAdapter::CompletionSuggestion"},
    {1LL << 36, "PLMAdapter::WorkspaceReservation"},
    {1LL << 37, "PLMAdapter::SPD_Query"},
    {1LL << 38, "PLMAdapter::SPD_Expand"},
    {1LL << 39, "PLMAdapter::SPD_Open"},
    {1LL << 40, "PLMAdapter::SPD_PushExpand"},
    {1LL << 41, "PLMAdapter::SPD_SearchQuery"},
    {1LL << 48, "PLMAdapter::CuttingXZUQRequest"},
    {1LL << 49, "PLMAdapter::XZUQRequest"},
    {1LL << 42, "PLMAdapter::Reconnect"},
    {1LL << 43, "PLMAdapter::SwitchCollabSpace"},
};

} // namespace

// _tracked is sampled once, so one object's construction, reference and destruction reports all
// follow the same decision even if the activation changes during its life.
QexPLMAdapterNotification::QexPLMAdapterNotification(std::int64_t adapterEvent)
    : QexNotification(0), _AdapterEvent(adapterEvent), _TimerId(QexNoTimer),
      _PvEventGroups(4, &HashGroup, &CompareGroups, &FreeGroup), _tracked(HavrelMlk::Activated419()) {
    if (_tracked) {
        const std::uint32_t count = s_tracker.CountConstruction();
        // Only the construction counted as number 1 registers the class with the tracker; later
        // ones just report themselves.
        if (count == 1) {
            QexUloMlkFunctions functions;
            functions.print = &PrintLine;
            s_tracker.Register(MetaObject(), "Havrel", functions, 4);
        }
        if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
            listener->onConstruct(this, count);
    }
    _CreationTime = QexUnicodeString(HavrelTimeOfDay::Now().Text());
    _TimerId = QexResetTimes(-1);
}

// The listener is told first, while the members are still intact. An event added once holds two
// references here: its group's, dropped as the group is destroyed, and the flat list's, dropped by
// the loop.
QexPLMAdapterNotification::~QexPLMAdapterNotification() {
    if (_tracked)
        if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
            listener->onDestruct(this);
    ReleaseTimer();
    _PvEventGroups.RemoveAll();
    for (int i = 1; i <= _PvEvents.Size(); ++i)
        _PvEvents[i]->Release();
}

void QexPLMAdapterNotification::ReleaseTimer() {
    if (_TimerId == QexNoTimer)
        return;
    QexReleaseTimes(_TimerId);
    // Resetting the id makes a second call harmless, so the destructor can call this whether or
    // not SetReadyToDispatch already did.
    _TimerId = QexNoTimer;
}

// Only the first call measures: it gives up the timer, so later calls return at once and the first
// elapsed time stands.
void QexPLMAdapterNotification::SetReadyToDispatch() {
    if (_TimerId == QexNoTimer)
        return;
    std::int64_t cpu = 0;
    std::int64_t elapsed = 0;
    // If the reading fails, _ElapsedTimeSet is left as it was, but the timer is still released
    // below. The processor time is read and dropped.
    if (QexGetTimes(_TimerId, cpu, elapsed) == 0) {
        _ElapsedTime = static_cast<unsigned int>(elapsed);
        _ElapsedTimeSet = true;
    }
    ReleaseTimer();
}

// The first table entry whose bit is set wins, so the order matters for combined masks: with bits
// 3 and 4 both set the answer is "PLMAdapter::Open", as bit 4 is tested first. A mask matching no
// entry, such as bit 14 alone, gets the general name.
const char* QexPLMAdapterNotification::GetName(std::int64_t mask) {
    for (const KindName& kind : s_names)
        if (mask & kind.mask)
            return kind.name;
    return "PLMAdapterNotification";
}

// Adding the same event again is not filtered out: it is listed and counted once more, with two
// more references.
HRESULT QexPLMAdapterNotification::AddPvEvent(QexPLMProviderEvent* event) {
    if (!event)
        return E_INVALIDARG;
    QexPLMRepositoryName repository;
    QexUnicodeString provider;
    event->GetProviderInfos(repository, provider);
    ProviderEventGroup* probe = new ProviderEventGroup(GroupText(repository, provider));
    auto* group = static_cast<ProviderEventGroup*>(_PvEventGroups.Locate(probe));
    if (group) {
        probe->Release();
    } else {
        // For a new pair the probe itself becomes the group and its reference passes to the table,
        // so it is released here only when the insertion fails. That exit comes before any AddRef,
        // leaving the event untouched.
        if (_PvEventGroups.Insert(probe) != 0) {
            probe->Release();
            return E_FAIL;
        }
        group = probe;
    }
    // One reference for each list, because the group and the notification release theirs
    // separately.
    event->AddRef();
    group->_Events.Append(event);
    event->AddRef();
    _PvEvents.Append(event);
    return S_OK;
}

unsigned int QexPLMAdapterNotification::GetNbPvEvents(const QexPLMRepositoryName& repository,
                                                      const QexUnicodeString& provider) const {
    const ProviderEventGroup* group = FindGroup(_PvEventGroups, repository, provider);
    return group ? static_cast<unsigned int>(group->_Events.Size()) : 0;
}

// Appends to whatever the list already holds, in arrival order, and adds a reference to each event
// that the caller must release.
void QexPLMAdapterNotification::GetPvEvents(QexListPtrQexPLMProviderEvent& events) const {
    for (int i = 1; i <= _PvEvents.Size(); ++i) {
        _PvEvents[i]->AddRef();
        events.Append(_PvEvents[i]);
    }
}

// For an unknown pair it fails and leaves the events argument as it was. Otherwise the old list
// object is deleted and replaced, so events must be null on entry or point to a list made with
// new. The caller then owns the new list and one reference to each event in it.
HRESULT QexPLMAdapterNotification::GetPvEvents(const QexPLMRepositoryName& repository,
                                               const QexUnicodeString& provider,
                                               QexListPtrQexPLMProviderEvent*& events) const {
    const ProviderEventGroup* group = FindGroup(_PvEventGroups, repository, provider);
    if (!group)
        return E_FAIL;
    delete events;
    events = new QexListPtrQexPLMProviderEvent;
    for (int i = 1; i <= group->_Events.Size(); ++i) {
        group->_Events[i]->AddRef();
        events->Append(group->_Events[i]);
    }
    return S_OK;
}

// The listener receives the count as it stands before the increment.
unsigned long QexPLMAdapterNotification::AddRef() {
    if (_tracked)
        if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
            listener->onRef(this, GetRefCount());
    return QexNotification::AddRef();
}

// The listener must be called before the base Release, which may destroy this object; it sees the
// count before the decrement.
unsigned long QexPLMAdapterNotification::Release() {
    if (_tracked)
        if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
            listener->onRef(this, GetRefCount());
    return QexNotification::Release();
}

// The parent's MetaObject is passed as a function, not as its result, and s_meta is the cache
// shared by every call.
QexMetaClass* QexPLMAdapterNotification::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMAdapterNotification",
                                                   &QexNotification::MetaObject, "QexNull",
                                                   sizeof(QexPLMAdapterNotification));
}

const char* QexPLMAdapterNotification::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMAdapterNotification");
}

// Falls back to GUID_NULL when there is no meta object, so the returned reference is valid either
// way.
const GUID& QexPLMAdapterNotification::ClassId() {
    const QexMetaClass* meta = MetaObject();
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMAdapterNotification::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMAdapterNotification::IsA() const {
    return ClassName();
}

// Answers 0 both for an unrelated name and when no meta object can be had.
int QexPLMAdapterNotification::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}
