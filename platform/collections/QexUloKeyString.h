#pragma once
// An interned key: every text has one entry in a process-wide pool, so two keys of the same text are
// the same handle and compare by identity. The pool indexes its texts with the keyed hash, so that texts
// chosen to collide under the platform's text hash cost no more than any others. The handle is one pointer
// that holds a reference on its entry: an entry leaves the pool when the last key of its text goes, so
// that texts read from outside and let go do not pile up. A key stays valid as long as it lives (static
// initialisation and exit included: the pool itself is never destroyed). Ordering, for ordered containers, is
// by text (code point order), never by address.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <qex/QexString.h>
#include <qex/QexUnicodeString.h>

class QexUloKeyString {
public:
    // The empty key.
    constexpr QexUloKeyString() = default;
    QexUloKeyString(const QexUloKeyString& other) noexcept : QexUloKeyString(other._entry) {}
    QexUloKeyString(QexUloKeyString&& other) noexcept : _entry(other._entry) { other._entry = nullptr; }
    QexUloKeyString& operator=(const QexUloKeyString& other) noexcept;
    QexUloKeyString& operator=(QexUloKeyString&& other) noexcept;
    ~QexUloKeyString() { Drop(_entry); }
    explicit QexUloKeyString(std::string_view utf8);
    explicit QexUloKeyString(const char* utf8) : QexUloKeyString(std::string_view(utf8 ? utf8 : "")) {}
    explicit QexUloKeyString(const std::string& utf8) : QexUloKeyString(std::string_view(utf8)) {}
    explicit QexUloKeyString(const QexUnicodeString& text) : QexUloKeyString(std::string_view(text)) {}
    explicit QexUloKeyString(const QexString& bytes) : QexUloKeyString(std::string_view(bytes)) {}
    // From a byte form and its count (a null pointer or a count below 1 gives the empty key).
    QexUloKeyString(const char* bytes, int count)
        : QexUloKeyString(bytes && count > 0 ? std::string_view(bytes, static_cast<std::size_t>(count))
                                             : std::string_view()) {}

    // The process-wide key "invalid", given where no name is known.
    static const QexUloKeyString& Invalid();

    const QexUnicodeString& GetText() const;
    const char* ConvertToChar() const { return GetText().ConvertToChar(); }
    int GetLengthInByte() const { return GetText().GetLengthInByte(); }
    bool IsEmpty() const { return _entry == nullptr; }
    // The hash of the text (the same as QexUnicodeString::ComputeHashKey), computed once per entry.
    std::uint32_t ComputeHashKey() const;
    // The hash that tables of keys index with (std::hash): keyed per process (QexKeyedHash), so that keys
    // read from outside cannot be chosen to collide, as they can for ComputeHashKey.
    std::size_t TableHash() const;
    // Three-way order of the texts (-1, 0, 1).
    int SortCompare(const QexUloKeyString& other) const;

    friend bool operator==(const QexUloKeyString& a, const QexUloKeyString& b) {
        return a._entry == b._entry;
    }
    friend std::strong_ordering operator<=>(const QexUloKeyString& a, const QexUloKeyString& b) {
        return a.SortCompare(b) <=> 0;
    }

    struct Entry {
        QexUnicodeString text;
        std::uint32_t hash;
        std::uint64_t keyedHash;
        mutable std::atomic<std::int64_t> refs; // keys (and any-values) that hold the entry
    };

    // Entries in the pool (for tests: texts let go leave it).
    static std::size_t PoolSize();

private:
    friend class QexUloAny;
    // A new handle on the entry: it takes a reference of its own.
    explicit QexUloKeyString(const Entry* entry) noexcept : _entry(Hold(entry)) {}
    static const Entry* Hold(const Entry* entry) noexcept;
    static void Drop(const Entry* entry) noexcept;
    const Entry* _entry = nullptr; // null is the empty key
};

template <> struct std::hash<QexUloKeyString> {
    std::size_t operator()(const QexUloKeyString& k) const noexcept { return k.TableHash(); }
};
