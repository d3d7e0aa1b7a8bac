/*
 * Lends server-side sets to requests, takes them back, and runs the tasks that register, release
 * and renew them. Init starts a registration whose callback publishes the sets in a slot; lending,
 * recycling and shutting down first move that slot's content into the free list. GetSetID moves a
 * set from the free list to the request's entry and RecycleSet moves it back. Server tasks are run
 * with the mutex let go, since other requests must be able to use the pool meanwhile.
 */
#include <havrel/QexAsyncXZUQPrivateRessources.h>

#include <string>

#include <havrel/QexAsyncXZUQEnv.h>
#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/SetRegistrationCB.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexIvdVariables.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloTime.h>

namespace {

// Set by the pool's destructor: afterwards the pool registers nothing.
std::atomic<bool> gDestroyed{false};

// One task over a set instruction (add or delete) with its row definition, under a logical task of its
// own; its id in task.
HRESULT RunSetTask(xZUQRequest::EMode mode, const QexUloArray<QexUuid>& sets, const char* label,
                   const char* taskName, SetRegistrationCB::Mode callbackMode, bool wait, QexUuid& task) {
    // The same ids go into the instruction and into the callback, so what the callback publishes
    // on success is exactly what the server was asked to add.
    xZUQRequest::Args instruction;
    instruction.Mode = mode;
    instruction.Type = xZUQRequest::Set;
    instruction.SearchMode = xZUQRequest::QueryOnServer;
    instruction.ModifyObjectIdsList().Ids = sets;
    QexUloSR<QexA5::CsvRowDefinition> definition;
    definition.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(label)));
    definition->Configure();
    instruction.SetCsvRowDefinition(definition.Get());
    QexUloSR<SetRegistrationCB> callback;
    callback.Attach(new SetRegistrationCB(sets, callbackMode));

    QexAsyncTasksFactory_NG factory;
    task = QexUuid::Null();
    HRESULT hr = factory.CreateAsyncParallelLogicalTask(taskName, nullptr, task);
    if (FAILED(hr))
        return hr;
    QexAsyncXZUQRequest::Params params;
    params.instruction = instruction;
    QexUloSR<QexAsyncXZUQRequest> request;
    request.Attach(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 1));
    // The physical task is created under the logical one, whose id is what the caller starts,
    // waits for or records.
    hr = factory._CreatePhysicalTask(QexUuid(), request.Get(), callback.Get(), task);
    if (FAILED(hr))
        return hr;
    QexAsyncTasksServices_NG services;
    // Without the wait, the result only tells whether the start succeeded; the task's own outcome
    // then reaches the pool through the callback alone.
    return wait ? services.StartAsyncTaskAndWait(task) : services.StartAsyncTask(task);
}

std::string SetText(const QexUuid& set) {
    // A full id is 32 hex digits; a text of another length is replaced, so that the trace stays
    // readable.
    const QexUnicodeString hex = QexUlo::UuidToHex(set);
    return hex.GetLengthInByte() == 32 ? hex.str() : "invalid uuid";
}

} // namespace

QexAsyncXZUQPrivateRessources& QexAsyncXZUQPrivateRessources::xZuqRessources() {
    // Built on first use, once even when several threads arrive together, and destroyed at program
    // exit. The flag gDestroyed lives outside the object, so it can still be read afterwards.
    static QexAsyncXZUQPrivateRessources pool;
    return pool;
}

QexAsyncXZUQPrivateRessources::QexAsyncXZUQPrivateRessources()
    : _trace("AddModDelSet", "Server-side sets of the server-query layer", "STDERR", 1024, 1) {}

QexAsyncXZUQPrivateRessources::~QexAsyncXZUQPrivateRessources() {
    gDestroyed.store(true);
    delete _published.exchange(nullptr);
}

void QexAsyncXZUQPrivateRessources::_publishRegisteredSets(const QexUloArray<QexUuid>& sets) {
    // Whoever gets a pointer out of the exchange owns it. A list published earlier and not yet
    // taken up is therefore deleted here, and the newest one wins.
    delete _published.exchange(new QexUloArray<QexUuid>(sets));
}

void QexAsyncXZUQPrivateRessources::_takeUpPublishedSets() {
    // The exchange empties the slot, so a published list is installed at most once; the unique_ptr
    // frees it on both ways out.
    std::unique_ptr<QexUloArray<QexUuid>> sets(_published.exchange(nullptr));
    if (!sets || gDestroyed.load())
        return;
    // A full replacement: sets lent from an earlier registration are forgotten, and handing them
    // back later changes nothing. The age counts from this moment, not from the server's answer.
    _free = std::move(*sets);
    _inUse.RemoveAll();
    _registered = true;
    _registeredAtMs = QexUloTime::CurrentTimeMillis();
}

void QexAsyncXZUQPrivateRessources::_giveUpSets() {
    // Touches only the pool's own records; releasing on the server is the caller's work.
    _free = QexUloArray<QexUuid>();
    _inUse.RemoveAll();
    _registered = false;
}

int QexAsyncXZUQPrivateRessources::_nbOfSetsInUse() const {
    int n = 0;
    for (const auto& [request, sets] : _inUse)
        n += sets.Size();
    return n;
}

bool QexAsyncXZUQPrivateRessources::_isConsistent() const {
    const int inUse = _nbOfSetsInUse();
    // With 10 static sets and 3 lent, 7 must be free. The second case is the empty pool: before a
    // registration is taken up, during a renewal, or after the sets were given up.
    return _free.Size() == QexAsyncXZUQEnv::s()._NbOfStaticSets - inUse || (_free.Size() == 0 && inUse == 0);
}

HRESULT QexAsyncXZUQPrivateRessources::GetSetID(std::uint64_t requestId, QexUuid& set) {
    QexUloArray<QexUuid> stale;
    bool renew = false;
    HRESULT hr = E_FAIL;
    {
        const std::lock_guard lock(_mutex);
        _takeUpPublishedSets();
        set = QexUuid::Null();
        const std::string prefix = "QexAsyncXZUQPrivateRessources::GetSetID -                 ";
        if (_free.Size() == 0) {
            _trace.Write((prefix + "NO MORE STATIC SET available!!! - request id: " +
                          std::to_string(requestId) + " - Need to Add/Mod/Del static set.")
                             .c_str(),
                         3);
        } else {
            // Unsigned on purpose of the comparison below: a clock set back by 5 ms gives
            // 4294967291, which counts as too old for any smaller lifespan.
            const auto elapsed =
                static_cast<std::uint32_t>(QexUloTime::CurrentTimeMillis() - _registeredAtMs);
            if (elapsed < static_cast<std::uint32_t>(QexAsyncXZUQEnv::s()._SetLifespanMs)) {
                // Positions start at 1, so Size() is the last one: of 5 free sets, the fifth is
                // lent and 4 remain. The list is known not to be empty here.
                const QexUuid lent = _free[_free.Size()];
                _free.RemovePosition(_free.Size());
                // A request may ask more than once; its sets gather under its id and go back
                // together.
                _inUse.FindOrInsert(requestId).Insert(lent);
                _trace.Write((prefix + "static existing set available - request id: " +
                              std::to_string(requestId) + " - set id: " + SetText(lent))
                                 .c_str(),
                             3);
                set = lent;
                hr = S_OK;
            } else {
                // Too old: the server may have dropped them. Detached here, so that no other caller lends
                // or renews them, and renewed once the mutex is let go (the renewal's tasks wait for
                // requests that take it); this request makes a set of its own.
                stale = std::move(_free);
                // Only the free sets are passed on for release, as lent ones may still be in use.
                // Clearing both records keeps the pool consistent while it has no sets.
                _free = QexUloArray<QexUuid>();
                _inUse.RemoveAll();
                _renewing = true;
                renew = true;
            }
        }
        if (!QEX_CHECK(_isConsistent()))
            return E_UNEXPECTED;
    }
    // Must stay outside the block above: _renew locks the same mutex, which is not recursive. The
    // caller still gets E_FAIL and the null set.
    if (renew)
        _renew(stale);
    return hr;
}

void QexAsyncXZUQPrivateRessources::_renew(const QexUloArray<QexUuid>& stale) {
    QexUuid task = QexUuid::Null();
    RunSetTask(xZUQRequest::Delete, stale, "releaseset", "xZUQ_UnregisterSet", SetRegistrationCB::ReleaseMode,
               true, task);
    // Asked again after the waited release, because the pool may have been destroyed or queries
    // turned off in the meantime.
    const bool registering = !gDestroyed.load() && _mayRegister();
    if (registering)
        _register();
    const std::lock_guard lock(_mutex);
    // With no new registration to come, the pool becomes unregistered and ShutDown has nothing to
    // do.
    if (!registering)
        _giveUpSets();
    // Changed under the mutex, so that a ShutDown testing the flag cannot miss the wake-up.
    _renewing = false;
    _renewed.notify_all();
}

bool QexAsyncXZUQPrivateRessources::_mayRegister() {
    return QexOxDevActivation::IsQueryOnXZUQOn() == 1 &&
           QexAsyncXZUQEnv::s()._IVD_WaitInAsyncProcess.IsEmpty();
}

HRESULT QexAsyncXZUQPrivateRessources::_register() {
    QexUloArray<QexUuid> sets;
    for (std::int32_t i = 0; i < QexAsyncXZUQEnv::s()._NbOfStaticSets; ++i)
        sets.Append(QexUuid());
    QexUuid task = QexUuid::Null();
    const bool wait = !QexIvdVariables::IsHostApplicationStartWithoutWaiting();
    const HRESULT hr = RunSetTask(xZUQRequest::Add, sets, "reserverset", "xZUQ_RegisterSet",
                                  SetRegistrationCB::RegistrationMode, wait, task);
    const std::lock_guard lock(_mutex);
    // Recorded for ShutDown, which waits for this task when the registration was only started.
    _registrationTask = task;
    return hr;
}

HRESULT QexAsyncXZUQPrivateRessources::Init() {
    if (gDestroyed.load())
        return E_FAIL;
    {
        const std::lock_guard lock(_mutex);
        _takeUpPublishedSets();
        if (!_mayRegister() || _free.Size() > 0 || _renewing)
            return S_FALSE;
        // Set before the task runs, so that a ShutDown during the registration does not leave at
        // its early return.
        _registered = true;
    }
    return _register();
}

HRESULT QexAsyncXZUQPrivateRessources::ShutDown() {
    if (gDestroyed.load())
        return S_OK;
    QexUloArray<QexUuid> sets;
    QexUuid registration = QexUuid::Null();
    {
        // A renewal under way ends first (the wait lets the mutex go).
        std::unique_lock lock(_mutex);
        _renewed.wait(lock, [this] { return !_renewing; });
        _takeUpPublishedSets();
        if (!_registered)
            return S_OK;
        sets = _free;
        registration = _registrationTask;
    }
    HRESULT hr = S_OK;
    if (sets.Size() == 0 && !registration.IsNull()) {
        // A registration still running ends first; the sets it registered are released too.
        hr = QexAsyncTasksServices_NG().WaitAsyncTask(registration);
        const std::lock_guard lock(_mutex);
        // What the callback published during the wait reaches the free list only here.
        _takeUpPublishedSets();
        sets = _free;
    }
    if (sets.Size() > 0) {
        QexUuid task;
        hr = RunSetTask(xZUQRequest::Delete, sets, "releaseset", "xZUQ_UnregisterSet",
                        SetRegistrationCB::ReleaseMode, true, task);
    }
    const std::lock_guard lock(_mutex);
    // Everything is forgotten, lent sets included, even if the release failed; that failure is
    // still returned.
    _giveUpSets();
    _registrationTask = QexUuid::Null();
    if (!QEX_CHECK(_isConsistent()))
        return E_UNEXPECTED;
    return hr;
}

HRESULT QexAsyncXZUQPrivateRessources::RecycleSet(std::uint64_t requestId) {
    const std::lock_guard lock(_mutex);
    _takeUpPublishedSets();
    if (const auto* sets = _inUse.Find(requestId)) {
        for (const QexUuid& set : *sets) {
            _trace.Write(("QexAsyncXZUQPrivateRessources::RecycleSet -  Free static existing set available "
                          "associated to request id: " +
                          std::to_string(requestId) + " - set id: " + SetText(set))
                             .c_str(),
                         3);
            // Goes to the end of the list, so the set handed back last is the next one lent.
            _free.Append(set);
        }
        // Removed only after the loop, because sets points into this entry.
        _inUse.Remove(requestId);
    }
    return QEX_CHECK(_isConsistent()) ? S_OK : E_UNEXPECTED;
}

bool QexAsyncXZUQPrivateRessources::CheckNbOfSetInUse(int n) {
    const std::lock_guard lock(_mutex);
    _takeUpPublishedSets();
    if (!QEX_CHECK(_isConsistent()))
        return false;
    return _nbOfSetsInUse() == n;
}
