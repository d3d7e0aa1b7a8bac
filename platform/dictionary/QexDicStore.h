#pragma once
// A loaded dictionary: its nodes, the indexes the manager looks names up in, its options, the call
// counters and the injected faults. Built by the loader on one thread, then read by any number of
// threads; creations (masks and their contents) are serialised by a lock of their own and are not
// meant to run while another thread reads the same class (the metadata model uses one thread at a time).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <qex/QexDicCallCounts.h>
#include <qex/QexDicNode.h>
#include <qex/QexHResult.h>

class QexBaseUnknown;

struct QexDicNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using QexDicNameIndex =
    std::unordered_map<std::string, std::vector<QexDicNode*>, QexDicNameHash, std::equal_to<>>;

// The first class of each name with its default object, for the manager's most frequent look-up.
struct QexDicFirstClass {
    QexDicNode* node;
    QexBaseUnknown* element;
};
using QexDicFirstClassIndex =
    std::unordered_map<std::string, QexDicFirstClass, QexDicNameHash, std::equal_to<>>;

struct QexDicFault {
    std::string element;
    QexDicOp operation;
    HRESULT code;
    int times; // -1: always
};

class QexDicStore {
public:
    explicit QexDicStore(std::string source);
    ~QexDicStore();
    QexDicStore(const QexDicStore&) = delete;
    QexDicStore& operator=(const QexDicStore&) = delete;

    // Where the dictionary came from (a file name, or the builder), for messages.
    const std::string& Source() const { return _source; }

    // A new node owned by the store; classes get their default object at once, other elements at
    // their first hand-out.
    QexDicNode* NewNode(HQMDicTYPE type, std::string name);
    // The node's default object, made when missing.
    QexBaseUnknown* Canonical(QexDicNode& node);
    const std::deque<QexDicNode>& Nodes() const { return _nodes; }
    std::deque<QexDicNode>& Nodes() { return _nodes; }

    // Indexes by name, filled by the loader, in declaration order.
    QexDicNameIndex classes; // classes, extensions and relation classes
    QexDicFirstClassIndex firstClasses;
    QexDicNameIndex packages;
    QexDicNameIndex pathTypes;
    QexDicNameIndex enumerations;
    QexDicNameIndex disciplines;
    QexDicNameIndex procedures;
    QexDicNameIndex functionOwners;
    QexDicNameIndex environments;
    std::vector<QexDicNode*> packageList;
    std::vector<QexDicNode*> environmentList;
    std::unordered_map<std::string, std::vector<std::string>, QexDicNameHash, std::equal_to<>>
        possibleExtensions;
    bool classMaskMode = true;

    static const std::vector<QexDicNode*>* Find(const QexDicNameIndex& index, std::string_view name);
    static QexDicNode* First(const QexDicNameIndex& index, std::string_view name);

    // The node the manager's operations are counted on, named "HQMIDicMgr".
    QexDicNode* ManagerNode() const { return _managerNode; }
    QexBaseUnknown* Manager() const { return _manager; }

    // Counts the call and gives the injected code for it, S_OK when none.
    HRESULT Enter(QexDicNode& node, QexDicOp op) {
        node.Count(op);
        return _faultsArmed.load(std::memory_order_acquire) ? InjectedCode(node, op) : S_OK;
    }
    void AddFault(QexDicFault fault);
    void ClearFaults();

    // The interface object that answers for node: a new reference on the default object, or in
    // fresh-wrapper mode a new object.
    QexBaseUnknown* HandOut(QexDicNode& node);

    // The node behind an element object of this dictionary (a fresh wrapper's too); null for any other
    // object. Called under the creation lock.
    QexDicNode* NodeOf(QexBaseUnknown* element) const;

    // Serialises creations.
    std::mutex& CreationLock() { return _creationLock; }

private:
    HRESULT InjectedCode(const QexDicNode& node, QexDicOp op);

    std::string _source;
    QexDicCallCounts _counts; // outlives the nodes that count in it
    std::deque<QexDicNode> _nodes;
    QexDicNode* _managerNode = nullptr;
    QexBaseUnknown* _manager = nullptr;
    std::atomic<bool> _faultsArmed{false};
    std::mutex _faultLock; // guards _faults
    std::vector<QexDicFault> _faults;
    std::mutex _creationLock;
};

// What every element object knows of itself: its dictionary and node.
class QexDicNodeHolder {
public:
    QexDicNodeHolder(QexDicStore& store, QexDicNode& node) : _holderStore(store), _holderNode(node) {}
    virtual ~QexDicNodeHolder() = default;
    QexDicStore& HolderStore() const { return _holderStore; }
    QexDicNode& HolderNode() const { return _holderNode; }

private:
    QexDicStore& _holderStore;
    QexDicNode& _holderNode;
};

// The interface object of a node, one reference for the caller; fresh tells a wrapper (whose
// GetImpl gives the default object) from the default object itself.
QexBaseUnknown* QexDicMakeElement(QexDicStore& store, QexDicNode& node, bool fresh);
QexBaseUnknown* QexDicMakeManager(QexDicStore& store);

// Fresh-wrapper mode (process-wide, for tests): every element handed out and every interface query
// gives a new object, while GetImpl of each gives the node's default object.
inline std::atomic<bool> QexDicFreshWrapperMode{false}; // read at every hand-out: atomic
inline bool QexDicFreshWrappers() {
    return QexDicFreshWrapperMode.load(std::memory_order_relaxed);
}
inline void QexDicSetFreshWrappers(bool on) {
    QexDicFreshWrapperMode.store(on, std::memory_order_relaxed);
}

// Live element objects of every dictionary (default objects included), and the fresh wrappers alive.
void QexDicElementBorn(QexBaseUnknown* element, bool fresh);
void QexDicElementDied(QexBaseUnknown* element, bool fresh);
long QexDicLiveElements();
// References held on fresh wrappers, summed.
long QexDicFreshWrapperReferences();
