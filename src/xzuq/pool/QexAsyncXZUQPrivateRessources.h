#pragma once
// The pool of server-side sets registered once and lent to requests, so that a query on many objects
// does not create and delete a set of its own each time. It keeps the free sets, the sets lent to each
// request and the age of the registration.
//
// The pool's mutex guards its whole state. The registration's completion runs on an engine thread and
// must never wait for that mutex (a renewal may hold it while it waits for the registration): it
// publishes the registered sets through a slot of their own, which the pool takes up under its mutex
// at its next operation, so no reader ever sees them half installed.
//
// A renewal of sets grown too old detaches the free sets and marks the pool renewing under the mutex,
// then releases and registers without it: one renewal at a time, and the requests it waits for may
// hand their sets back meanwhile.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexTrace.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUuid.h>

class HAVREL_API QexAsyncXZUQPrivateRessources {
public:
    static QexAsyncXZUQPrivateRessources& xZuqRessources();
    ~QexAsyncXZUQPrivateRessources();

    // Registers the pool's sets on the server with one task ("xZUQ_RegisterSet"), started and waited for
    // (started only, when the host application asks so). S_FALSE, nothing done, when server queries are
    // off, free sets exist, a renewal is under way or IVD_WAIT_IN_ASYNC_PROCESS is set; E_FAIL once the
    // pool is destroyed.
    HRESULT Init();
    // Releases the free sets on the server ("xZUQ_UnregisterSet", waited for) and forgets every set; waits
    // first for a renewal or a registration still running. Nothing while unregistered. Never waits
    // holding the mutex.
    HRESULT ShutDown();
    // Lends the last free set to the request: S_OK and set. E_FAIL and the null set when none is free,
    // or when the sets have outlived their lifespan (the pool then releases them and registers new ones,
    // outside its mutex).
    HRESULT GetSetID(std::uint64_t requestId, QexUuid& set);
    // Takes back every set lent to the request (none: nothing changes).
    HRESULT RecycleSet(std::uint64_t requestId);
    // Exactly n sets are lent and the pool is consistent.
    bool CheckNbOfSetInUse(int n);

    // The registration's completion: the sets the server now holds become the free sets, taken up at the
    // pool's next operation. Never waits for the pool's mutex.
    void _publishRegisteredSets(const QexUloArray<QexUuid>& sets);

private:
    QexAsyncXZUQPrivateRessources();
    // Whether the pool may register now (server queries on, no wait asked by the host).
    static bool _mayRegister();
    // Registers new sets and records the registration task (called without the mutex).
    HRESULT _register();
    // Releases the detached sets and registers new ones, then ends the renewal (called without the mutex).
    void _renew(const QexUloArray<QexUuid>& stale);
    // Both under the mutex.
    void _takeUpPublishedSets();
    void _giveUpSets();
    int _nbOfSetsInUse() const;
    bool _isConsistent() const;

    std::mutex _mutex;
    QexUloOMap<std::uint64_t, QexUloOSet<QexUuid>> _inUse;
    QexUloArray<QexUuid> _free;
    std::int64_t _registeredAtMs = 0;
    bool _registered = false;
    bool _renewing = false;
    std::condition_variable _renewed;
    QexUuid _registrationTask = QexUuid::Null();
    const QexTrace _trace;
    // The slot of published sets: exchanged atomically, never under the mutex on the publishing side.
    std::atomic<QexUloArray<QexUuid>*> _published{nullptr};
};
