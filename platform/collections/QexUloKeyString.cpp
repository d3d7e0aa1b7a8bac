#include <qex/QexUloKeyString.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_set>

#include <qex/QexKeyedHash.h>
#include <qex/QexTextHash.h>

namespace {

constexpr std::uint32_t kEmptyHash = QexTextHash("");

// The pool: one entry per text held by some key, indexed by text under the keyed hash. Shared by every
// thread: guarded by the reader-writer lock (look-ups share it, insertions and removals take it alone).
// An entry's count goes from 1 to 0 only under the lock taken alone, and look-ups raise it only under the
// shared lock: an entry found by a look-up is never one being removed.
class KeyPool {
public:
    const QexUloKeyString::Entry* Intern(std::string_view text) {
        const std::uint64_t keyed = QexKeyedHash(text);
        const Probe probe{text, keyed, nullptr};
        {
            std::shared_lock lock(_mutex);
            if (auto it = _index.find(probe); it != _index.end()) {
                it->entry->refs.fetch_add(1, std::memory_order_relaxed);
                return it->entry;
            }
        }
        std::unique_lock lock(_mutex);
        if (auto it = _index.find(probe); it != _index.end()) {
            it->entry->refs.fetch_add(1, std::memory_order_relaxed);
            return it->entry;
        }
        auto* entry = new QexUloKeyString::Entry{QexUnicodeString(text), QexTextHash(text), keyed, {1}};
        _index.insert(Probe{std::string_view(entry->text), keyed, entry});
        return entry;
    }

    // The last reference goes under the lock, with the entry.
    void Release(const QexUloKeyString::Entry* entry) {
        std::int64_t refs = entry->refs.load(std::memory_order_relaxed);
        while (refs > 1)
            if (entry->refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel))
                return;
        std::unique_lock lock(_mutex);
        if (entry->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        _index.erase(Probe{std::string_view(entry->text), entry->keyedHash, nullptr});
        delete entry;
    }

    std::size_t Size() {
        std::shared_lock lock(_mutex);
        return _index.size();
    }

private:
    struct Probe {
        std::string_view text; // points into the entry's own text once inserted
        std::uint64_t hash;    // keyed: outside input cannot choose texts that share a bucket
        const QexUloKeyString::Entry* entry;
        bool operator==(const Probe& other) const { return hash == other.hash && text == other.text; }
    };
    struct ProbeHash {
        std::size_t operator()(const Probe& p) const noexcept { return p.hash; }
    };

    std::shared_mutex _mutex;
    std::unordered_set<Probe, ProbeHash> _index;
};

KeyPool& Pool() {
    // Never destroyed: keys are used by other statics up to the very end of the process.
    static KeyPool* pool = new KeyPool;
    return *pool;
}

} // namespace

QexUloKeyString::QexUloKeyString(std::string_view utf8)
    : _entry(utf8.empty() ? nullptr : Pool().Intern(utf8)) {}

const QexUloKeyString::Entry* QexUloKeyString::Hold(const Entry* entry) noexcept {
    if (entry)
        entry->refs.fetch_add(1, std::memory_order_relaxed);
    return entry;
}

void QexUloKeyString::Drop(const Entry* entry) noexcept {
    if (entry)
        Pool().Release(entry);
}

QexUloKeyString& QexUloKeyString::operator=(const QexUloKeyString& other) noexcept {
    if (_entry != other._entry) {
        const Entry* previous = _entry;
        _entry = Hold(other._entry);
        Drop(previous);
    }
    return *this;
}

QexUloKeyString& QexUloKeyString::operator=(QexUloKeyString&& other) noexcept {
    if (this != &other) {
        Drop(_entry);
        _entry = other._entry;
        other._entry = nullptr;
    }
    return *this;
}

std::size_t QexUloKeyString::PoolSize() {
    return Pool().Size();
}

const QexUloKeyString& QexUloKeyString::Invalid() {
    static const QexUloKeyString invalid("invalid");
    return invalid;
}

const QexUnicodeString& QexUloKeyString::GetText() const {
    static const QexUnicodeString* empty = new QexUnicodeString;
    return _entry ? _entry->text : *empty;
}

std::uint32_t QexUloKeyString::ComputeHashKey() const {
    return _entry ? _entry->hash : kEmptyHash;
}

std::size_t QexUloKeyString::TableHash() const {
    static const std::uint64_t empty = QexKeyedHash("");
    return static_cast<std::size_t>(_entry ? _entry->keyedHash : empty);
}

int QexUloKeyString::SortCompare(const QexUloKeyString& other) const {
    if (_entry == other._entry)
        return 0;
    return GetText().SortCompare(other.GetText());
}
