#include <havrel/QexAsyncXZUQPrivateRessources.h>

#include <string>

#include <havrel/QexAsyncXZUQEnv.h>
#include <qex/QexCheck.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloTime.h>

namespace {

// Set by the pool's destructor: afterwards the pool registers nothing.
std::atomic<bool> gDestroyed{false};

std::string SetText(const QexUuid& set) {
    const QexUnicodeString hex = QexUlo::UuidToHex(set);
    return hex.GetLengthInByte() == 32 ? hex.str() : "invalid uuid";
}

} // namespace

QexAsyncXZUQPrivateRessources& QexAsyncXZUQPrivateRessources::xZuqRessources() {
    static QexAsyncXZUQPrivateRessources pool;
    return pool;
}

QexAsyncXZUQPrivateRessources::QexAsyncXZUQPrivateRessources()
    : _trace("AddModDelSet", "Server-side sets of the server-query layer", "STDERR", 1024, 1) {}

QexAsyncXZUQPrivateRessources::~QexAsyncXZUQPrivateRessources() {
    gDestroyed.store(true);
    delete _published.exchange(nullptr);
}

void QexAsyncXZUQPrivateRessources::_PublishRegisteredSets(const QexUloArray<QexUuid>& sets) {
    delete _published.exchange(new QexUloArray<QexUuid>(sets));
}

void QexAsyncXZUQPrivateRessources::_TakeUpPublishedSets() {
    std::unique_ptr<QexUloArray<QexUuid>> sets(_published.exchange(nullptr));
    if (!sets || gDestroyed.load())
        return;
    _free = std::move(*sets);
    _inUse.RemoveAll();
    _registered = true;
    _registeredAtMs = QexUloTime::CurrentTimeMillis();
}

void QexAsyncXZUQPrivateRessources::_GiveUpSets() {
    _free = QexUloArray<QexUuid>();
    _inUse.RemoveAll();
    _registered = false;
}

int QexAsyncXZUQPrivateRessources::_NbOfSetsInUse() const {
    int n = 0;
    for (const auto& [request, sets] : _inUse)
        n += sets.Size();
    return n;
}

bool QexAsyncXZUQPrivateRessources::_IsConsistent() const {
    const int inUse = _NbOfSetsInUse();
    return _free.Size() == QexAsyncXZUQEnv::s()._NbOfStaticSets - inUse || (_free.Size() == 0 && inUse == 0);
}

HRESULT QexAsyncXZUQPrivateRessources::GetSetID(std::uint64_t requestId, QexUuid& set) {
    const std::lock_guard lock(_mutex);
    _TakeUpPublishedSets();
    set = QexUuid::Null();
    HRESULT hr = E_FAIL;
    const std::string prefix = "QexAsyncXZUQPrivateRessources::GetSetID -                 ";
    if (_free.Size() == 0) {
        _trace.Write((prefix + "NO MORE STATIC SET available!!! - request id: " + std::to_string(requestId) +
                      " - Need to Add/Mod/Del static set.")
                         .c_str(),
                     3);
    } else {
        const auto elapsed = static_cast<std::uint32_t>(QexUloTime::CurrentTimeMillis() - _registeredAtMs);
        if (elapsed < static_cast<std::uint32_t>(QexAsyncXZUQEnv::s()._SetLifespanMs)) {
            const QexUuid lent = _free[_free.Size()];
            _free.RemovePosition(_free.Size());
            _inUse.FindOrInsert(requestId).Insert(lent);
            _trace.Write((prefix + "static existing set available - request id: " +
                          std::to_string(requestId) + " - set id: " + SetText(lent))
                             .c_str(),
                         3);
            set = lent;
            hr = S_OK;
        } else {
            // Too old: the server may have dropped them; this request makes a set of its own.
            _GiveUpSets();
        }
    }
    if (!QEX_CHECK(_IsConsistent()))
        return E_UNEXPECTED;
    return hr;
}

HRESULT QexAsyncXZUQPrivateRessources::RecycleSet(std::uint64_t requestId) {
    const std::lock_guard lock(_mutex);
    _TakeUpPublishedSets();
    if (const auto* sets = _inUse.Find(requestId)) {
        for (const QexUuid& set : *sets) {
            _trace.Write(("QexAsyncXZUQPrivateRessources::RecycleSet -  Free static existing set available "
                          "associated to request id: " +
                          std::to_string(requestId) + " - set id: " + SetText(set))
                             .c_str(),
                         3);
            _free.Append(set);
        }
        _inUse.Remove(requestId);
    }
    return QEX_CHECK(_IsConsistent()) ? S_OK : E_UNEXPECTED;
}

bool QexAsyncXZUQPrivateRessources::CheckNbOfSetInUse(int n) {
    const std::lock_guard lock(_mutex);
    _TakeUpPublishedSets();
    if (!QEX_CHECK(_IsConsistent()))
        return false;
    return _NbOfSetsInUse() == n;
}
