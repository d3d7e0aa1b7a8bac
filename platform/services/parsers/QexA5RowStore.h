#pragma once
// The memory of one parsed answer's rows: the layouts of its row definitions (label and column keys,
// shared by every row of a definition), and an arena of chunks for the rows' values, texts and list
// elements. Rows hold the store once each, so that it lives as long as the last row; the holds are
// counted apart from the rows' own reference counts, so that a parser takes them many at a time. Filled
// by the one thread that parses, read-only afterwards.
#include <cstddef>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include <atomic>
#include <cstdint>
#include <qex/QexA5RowValue.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>

class QexA5RowStore {
public:
    struct Layout {
        QexUloKeyString label;
        std::vector<QexUloKeyString> keys; // by column position
    };

    // A new store has one hold, its maker's.
    QexA5RowStore() = default;
    QexA5RowStore(const QexA5RowStore&) = delete;
    QexA5RowStore& operator=(const QexA5RowStore&) = delete;

    // Takes count more holds; the last one given back deletes the store (from any thread).
    void Hold(std::int64_t iCount) { _holds.fetch_add(iCount, std::memory_order_relaxed); }
    void Drop(std::int64_t iCount);

    // A layout that stays in place while the store lives.
    const Layout& AddLayout(const QexUloKeyString& iLabel, std::vector<QexUloKeyString> iKeys);
    // Copies into the arena; the copy lives as long as the store.
    const char* CopyBytes(std::string_view iBytes) {
        if (iBytes.empty())
            return "";
        // Most copies fit the current chunk: that path stays inline.
        char* copy;
        if (iBytes.size() <= static_cast<std::size_t>(_end - _next)) {
            copy = _next;
            _next += iBytes.size();
        } else {
            copy = static_cast<char*>(_allocate(iBytes.size(), 1));
        }
        std::memcpy(copy, iBytes.data(), iBytes.size());
        return copy;
    }
    const QexA5RowValue* CopyValues(const QexA5RowValue* iValues, std::size_t iCount);
    // Keeps a value that has no compact form.
    const QexUloAny* Keep(QexUloAny&& iValue);

private:
    ~QexA5RowStore();
    void* _allocate(std::size_t iSize, std::size_t iAlign);

    std::deque<Layout> _layouts;
    std::vector<char*> _chunks;
    std::vector<QexUloAny*> _kept; // in the arena, destroyed with the store
    char* _next = nullptr;
    char* _end = nullptr;
    std::size_t _chunkSize = 0;
    std::atomic<std::int64_t> _holds{1};
};
