#include <qex/QexUloKeyString.h>

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

#include <qex/QexKeyedHash.h>
#include <qex/QexTextHash.h>

namespace {

constexpr std::uint32_t kEmptyHash = QexTextHash("");

// The pool. Entries live in a deque, whose elements never move, and are never removed; the set
// indexes them by text with the hash computed once. Shared by every thread: guarded by the
// reader-writer lock (look-ups share it, insertions take it alone).
class KeyPool {
public:
    const QexUloKeyString::Entry* Intern(std::string_view text) {
        const std::uint64_t keyed = QexKeyedHash(text);
        const Probe probe{text, keyed, nullptr};
        {
            std::shared_lock lock(_mutex);
            if (auto it = _index.find(probe); it != _index.end())
                return it->entry;
        }
        std::unique_lock lock(_mutex);
        if (auto it = _index.find(probe); it != _index.end())
            return it->entry;
        const QexUloKeyString::Entry& entry =
            _entries.emplace_back(QexUloKeyString::Entry{QexUnicodeString(text), QexTextHash(text), keyed});
        _index.insert(Probe{std::string_view(entry.text), keyed, &entry});
        return &entry;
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
    std::deque<QexUloKeyString::Entry> _entries;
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
