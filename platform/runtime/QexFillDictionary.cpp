/*
 * Keeps the process-wide dictionary of interfaces by identifier and of bindings from an
 * implementation class to an interface. Register fills it and refuses conflicting entries, keeping
 * the first; repeating the same registration succeeds without a second entry. Look-ups, counts and
 * listings first call QexOMModule::LoadAll, then read under the mutex. CreateBound combines these
 * look-ups with the meta object chain to make the object that serves an interface.
 */
#include <qex/QexFillDictionary.h>

#include <qex/QexEktXmlTraces.h>
#include <qex/QexOMModule.h>

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace {

// Interfaces by identifier, bindings and the arrival order. Never freed: registrations come during
// static initialisation of libraries and look-ups until exit. Guarded by mutex. A binding is never
// changed once entered, and the deque keeps its address, so a found binding is read without the lock.
struct DictionaryStore {
    std::mutex mutex;
    std::map<GUID, const QexMetaClass*> interfaces;
    std::deque<QexDictionaryBinding> bindings;
    // Accepted interfaces and bindings in one common order; the first field of an entry is true
    // for a binding.
    std::vector<QexFillDictionary::Entry> arrivals;
};

DictionaryStore& Store() {
    static DictionaryStore* store = new DictionaryStore;
    return *store;
}

const char* NameOf(const QexMetaClass* meta) {
    return meta ? meta->ClassName() : "(null)";
}

// A refused registration is always visible: an XML trace when they are active, else standard error.
void ReportRefusal(const std::string& text) {
    if (QexEktXmlTraces::IsActive()) {
        QexEktXmlTraces::Write("Dictionary", "Error", "QexFillDictionary", text.c_str());
        return;
    }
    std::fputs((text + "\n").c_str(), stderr);
}

// The caller holds the mutex. The implementation is matched by name text and the interface by
// identifier, whereas Register compares meta object pointers. The scan is linear and the earliest
// match wins.
const QexDictionaryBinding* FindBindingLocked(const DictionaryStore& s, const char* implementationName,
                                              const GUID& iid) {
    const std::string name = implementationName;
    for (const QexDictionaryBinding& b : s.bindings)
        if (b.interface->ClassId() == iid && name == b.implementation->ClassName())
            return &b;
    return nullptr;
}

} // namespace

bool QexFillDictionary::Register(const GUID& iid, const QexMetaClass* meta) {
    const std::string id = QexGuidToText(iid);
    if (!meta) {
        ReportRefusal("QexFillDictionary::Register: no meta object for the interface " + id + "; refused");
        return false;
    }
    const QexMetaClass* known = nullptr;
    {
        DictionaryStore& s = Store();
        std::lock_guard lock(s.mutex);
        // emplace leaves an existing entry alone, so the first meta object registered for an
        // identifier stays.
        const auto [it, added] = s.interfaces.emplace(iid, meta);
        if (added) {
            s.arrivals.push_back({false, meta, nullptr});
            return true;
        }
        // Copied out so that the comparison and the report happen after the lock is released:
        // whatever receives the trace then runs without the dictionary's mutex held.
        known = it->second;
    }
    if (known == meta)
        return true;
    ReportRefusal("QexFillDictionary::Register: the interface " + id + " is registered for \"" +
                  NameOf(known) + "\"; refused for \"" + NameOf(meta) + "\"");
    return false;
}

bool QexFillDictionary::Register(const QexMetaClass* implementation, const QexMetaClass* interface,
                                 QexBindingCreator creator, QexBindingQuery query, int flags) {
    if (!implementation || !interface) {
        ReportRefusal(std::string("QexFillDictionary::Register: incomplete binding of \"") +
                      NameOf(implementation) + "\" to \"" + NameOf(interface) + "\"; refused");
        return false;
    }
    {
        DictionaryStore& s = Store();
        std::lock_guard lock(s.mutex);
        const QexDictionaryBinding* existing = nullptr;
        // Finds the pair by pointer; at most one entry can match, because a pair is added only
        // when this loop finds none.
        for (const QexDictionaryBinding& b : s.bindings)
            if (b.implementation == implementation && b.interface == interface)
                existing = &b;
        if (!existing) {
            s.bindings.push_back({implementation, interface, creator, query, flags});
            s.arrivals.push_back({true, implementation, interface});
            return true;
        }
        // Only the creator decides whether this is a repeat. With the same creator, a different
        // query or flags still gives true, and the stored values remain.
        if (existing->creator == creator)
            return true;
    }
    ReportRefusal(std::string("QexFillDictionary::Register: the binding of \"") + NameOf(implementation) +
                  "\" to \"" + NameOf(interface) + "\" has another creator; refused");
    return false;
}

const QexMetaClass* QexFillDictionary::FindInterface(const GUID& iid) {
    // Must come before the lock: a registration made during the call needs the same mutex, which
    // is not recursive, and would block for ever. The other look-ups keep this order too.
    QexOMModule::LoadAll();
    DictionaryStore& s = Store();
    std::lock_guard lock(s.mutex);
    const auto it = s.interfaces.find(iid);
    return it == s.interfaces.end() ? nullptr : it->second;
}

const QexDictionaryBinding* QexFillDictionary::FindBinding(const char* implementationName, const GUID& iid) {
    if (!implementationName)
        return nullptr;
    QexOMModule::LoadAll();
    DictionaryStore& s = Store();
    std::lock_guard lock(s.mutex);
    return FindBindingLocked(s, implementationName, iid);
}

// Null when impl is null, when no class in the chain has a binding for iid, or when the binding
// found has no creator.
IUnknown* QexFillDictionary::CreateBound(QexBaseUnknown* impl, const GUID& iid, QexBaseUnknown* second) {
    if (!impl)
        return nullptr;
    // The class's own binding first, then those of its bases.
    for (const QexMetaClass* m = impl->GetMetaObject(); m; m = m->GetBase()) {
        // If class C derives from B and only B is bound to iid, the first round finds nothing and
        // the second gives B's binding. FindBinding has released the mutex on return, so the
        // creator may itself use the dictionary.
        const QexDictionaryBinding* b = FindBinding(m->ClassName(), iid);
        // The nearest binding settles the matter: without a creator it gives null, and the bases
        // are not tried.
        if (b)
            return b->creator ? b->creator(impl, second) : nullptr;
    }
    return nullptr;
}

std::vector<QexFillDictionary::Entry> QexFillDictionary::Registrations() {
    QexOMModule::LoadAll();
    DictionaryStore& s = Store();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads register.
    return s.arrivals;
}

std::size_t QexFillDictionary::InterfaceCount() {
    QexOMModule::LoadAll();
    DictionaryStore& s = Store();
    std::lock_guard lock(s.mutex);
    return s.interfaces.size();
}

std::size_t QexFillDictionary::BindingCount() {
    QexOMModule::LoadAll();
    DictionaryStore& s = Store();
    std::lock_guard lock(s.mutex);
    // Counts accepted pairs; refused and repeated registrations add nothing.
    return s.bindings.size();
}
