/*
 * Records one provider command and reports the object's life to the leak tracker. The constructor
 * counts the object, registers the class if it is the first, tells the listener and then fills the
 * fields. The reference counting itself stays with QexBaseUnknown; the overrides here only add the
 * report.
 */
#include <havrel/QexPLMProviderEvent.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <qex/QexUloMlkTracker.h>

#include "HavrelTimeOfDay.h"

namespace {

// The class's leak-tracking record; its count is atomic and its listeners are published by the tracker.
QexUloMlkTracker s_tracker;
std::atomic<QexMetaClass*> s_meta{nullptr};

void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

} // namespace

QexPLMProviderEvent::QexPLMProviderEvent(const QexPLMRepositoryName& repository,
                                         const QexUnicodeString& provider, const QexUnicodeString& command,
                                         std::uint32_t elapsedMs)
    : _ElapsedTime(elapsedMs) {
    const std::uint32_t count = s_tracker.CountConstruction();
    // Only the construction counted as 1 registers the class, and it does so before the listener
    // is read below.
    if (count == 1) {
        QexUloMlkFunctions functions;
        functions.print = &PrintLine;
        s_tracker.Register(MetaObject(), "Havrel", functions, 4);
    }
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onConstruct(this, count);
    // The integer division drops the fraction: 2999 ms moves the time back 2 seconds, and 999 ms
    // leaves it at the present time.
    _CreationTime = QexUnicodeString(HavrelTimeOfDay::Now().MinusSeconds(elapsedMs / 1000).Text());
    _ProviderCommand = command;
    _Repository = repository;
    _ProviderName = provider;
}

QexPLMProviderEvent::~QexPLMProviderEvent() {
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onDestruct(this);
}

QexMetaClass* QexPLMProviderEvent::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMProviderEvent", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMProviderEvent));
}

QexMetaClass* QexPLMProviderEvent::GetMetaObject() const {
    return MetaObject();
}

void QexPLMProviderEvent::GetProviderInfos(QexPLMRepositoryName& repository,
                                           QexUnicodeString& provider) const {
    repository = _Repository;
    provider = _ProviderName;
}

unsigned long QexPLMProviderEvent::AddRef() {
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexBaseUnknown::AddRef();
}

unsigned long QexPLMProviderEvent::Release() {
    // The report must come before the base call, which may destroy the object. The listener thus
    // gets the count from before the release.
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexBaseUnknown::Release();
}
