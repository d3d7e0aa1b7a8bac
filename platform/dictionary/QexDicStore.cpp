/*
 * Creates a dictionary's nodes and their default objects, hands out references to them and applies
 * injected result codes. A node's default object is built once and published through an atomic
 * pointer, and HandOut gives callers either a new reference on it or a separate wrapper.
 * Process-wide counters beside the store follow the element objects that are alive, whichever
 * dictionary they belong to.
 */
#include <qex/QexDicStore.h>

#include <algorithm>
#include <set>

#include <qex/QexBaseUnknown.h>

namespace {
// Relaxed order is enough for this number, since no other data is published through it.
std::atomic<long> g_liveElements{0};

struct FreshRegistry {
    std::mutex lock; // guards live
    // Holds plain pointers without references, so a wrapper has to be taken out through
    // QexDicElementDied before its memory goes.
    std::set<QexBaseUnknown*> live;
};
FreshRegistry& Fresh() {
    static FreshRegistry* registry = new FreshRegistry; // outlives every element, even at exit
    return *registry;
}
} // namespace

void QexDicElementBorn(QexBaseUnknown* element, bool fresh) {
    g_liveElements.fetch_add(1, std::memory_order_relaxed);
    if (fresh) {
        FreshRegistry& r = Fresh();
        std::lock_guard<std::mutex> guard(r.lock);
        r.live.insert(element);
    }
}

// Must receive the same fresh value as the matching QexDicElementBorn, or a wrapper's pointer
// would stay in the registry.
void QexDicElementDied(QexBaseUnknown* element, bool fresh) {
    g_liveElements.fetch_sub(1, std::memory_order_relaxed);
    if (fresh) {
        FreshRegistry& r = Fresh();
        std::lock_guard<std::mutex> guard(r.lock);
        r.live.erase(element);
    }
}

long QexDicLiveElements() {
    return g_liveElements.load(std::memory_order_relaxed);
}

long QexDicFreshWrapperReferences() {
    FreshRegistry& r = Fresh();
    std::lock_guard<std::mutex> guard(r.lock);
    long sum = 0;
    for (QexBaseUnknown* e : r.live)
        sum += static_cast<long>(e->GetRefCount());
    return sum;
}

QexDicStore::QexDicStore(std::string source) : _source(std::move(source)) {
    // The node comes first, so ManagerNode() is already set when QexDicMakeManager receives the
    // store.
    _managerNode = NewNode(HQMDicANY, "HQMIDicMgr");
    _manager = QexDicMakeManager(*this);
}

// Gives back the store's own references while _nodes still exists, as members are destroyed after
// this body. Element objects refer to their store and node, so callers must not use one beyond
// this point.
QexDicStore::~QexDicStore() {
    if (_manager)
        _manager->Release();
    for (QexDicNode& n : _nodes)
        if (QexBaseUnknown* c = n.canonical.load(std::memory_order_acquire))
            c->Release();
}

QexDicNode* QexDicStore::NewNode(HQMDicTYPE type, std::string name) {
    // A deque does not move its elements when it grows at the end, so node pointers kept in
    // indexes and links stay valid.
    QexDicNode& node = _nodes.emplace_back(type, std::move(name), _counts.Next());
    if (type == HQMDicCLASS || type == HQMDicINTERFACE || type == HQMDicEXTENSION ||
        type == HQMDicRELATIONCLASS)
        Canonical(node);
    return &node;
}

QexBaseUnknown* QexDicStore::Canonical(QexDicNode& node) {
    QexBaseUnknown* c = node.canonical.load(std::memory_order_acquire);
    if (c)
        return c;
    QexBaseUnknown* made = QexDicMakeElement(*this, node, false);
    // On failure c receives the pointer that is already stored. If two threads both see null, one
    // stores its object and the other releases its own and returns the first one's. The strong
    // form matters: a weak one could fail with c still null.
    if (node.canonical.compare_exchange_strong(c, made, std::memory_order_acq_rel))
        return made;
    made->Release(); // another thread made it first; c holds its object
    return c;
}

// Null for an object that is not an element, and also for an element of another store.
QexDicNode* QexDicStore::NodeOf(QexBaseUnknown* element) const {
    const auto* holder = dynamic_cast<const QexDicNodeHolder*>(element);
    return holder && &holder->HolderStore() == this ? &holder->HolderNode() : nullptr;
}

const std::vector<QexDicNode*>* QexDicStore::Find(const QexDicNameIndex& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &it->second;
}

QexDicNode* QexDicStore::First(const QexDicNameIndex& index, std::string_view name) {
    auto it = index.find(name);
    // Tests for an empty list as well as a missing name, since front() on an empty vector is
    // undefined.
    return it == index.end() || it->second.empty() ? nullptr : it->second.front();
}

// The earliest added fault that matches both operation and name wins; a later one for the same
// pair waits until that one is used up.
HRESULT QexDicStore::InjectedCode(const QexDicNode& node, QexDicOp op) {
    std::lock_guard<std::mutex> guard(_faultLock);
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
        if (it->operation != op || it->element != node.name)
            continue;
        const HRESULT code = it->code;
        // With times 2, the first call leaves 1, the second reaches 0 and removes the entry. A
        // value of -1 is never counted down. The code was copied beforehand because erase
        // invalidates the iterator.
        if (it->times > 0 && --it->times == 0) {
            _faults.erase(it);
            if (_faults.empty())
                _faultsArmed.store(false, std::memory_order_release);
        }
        return code;
    }
    return S_OK;
}

void QexDicStore::AddFault(QexDicFault fault) {
    std::lock_guard<std::mutex> guard(_faultLock);
    _faults.push_back(std::move(fault));
    _faultsArmed.store(true, std::memory_order_release);
}

void QexDicStore::ClearFaults() {
    std::lock_guard<std::mutex> guard(_faultLock);
    _faults.clear();
    _faultsArmed.store(false, std::memory_order_release);
}

QexBaseUnknown* QexDicStore::HandOut(QexDicNode& node) {
    // The new wrapper's initial reference goes straight to the caller; the default object below
    // needs an AddRef because its first reference is the store's.
    if (QexDicFreshWrappers())
        return QexDicMakeElement(*this, node, true);
    QexBaseUnknown* c = Canonical(node);
    c->AddRef();
    return c;
}
