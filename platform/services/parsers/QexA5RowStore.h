#pragma once
// The memory of one parsed answer's rows: the layouts of its row definitions (label and column keys,
// shared by every row of a definition), and an arena of chunks for the rows' values, texts and list
// elements. Rows hold one reference each, so the store lives as long as the last row. Filled by the one
// thread that parses, read-only afterwards.
#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include <qex/QexA5RowValue.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>

class QexA5RowStore : public QexUloSharable {
public:
    struct Layout {
        QexUloKeyString label;
        std::vector<QexUloKeyString> keys; // by column position
    };

    QexA5RowStore() = default;
    ~QexA5RowStore() override;
    QexA5RowStore(const QexA5RowStore&) = delete;
    QexA5RowStore& operator=(const QexA5RowStore&) = delete;

    // A layout that stays in place while the store lives.
    const Layout& AddLayout(const QexUloKeyString& iLabel, std::vector<QexUloKeyString> iKeys);
    // Copies into the arena; the copy lives as long as the store.
    const char* CopyBytes(std::string_view iBytes);
    const QexA5RowValue* CopyValues(const QexA5RowValue* iValues, std::size_t iCount);
    // Keeps a value that has no compact form.
    const QexUloAny* Keep(QexUloAny&& iValue);

private:
    void* _allocate(std::size_t iSize, std::size_t iAlign);

    std::deque<Layout> _layouts;
    std::vector<char*> _chunks;
    std::vector<QexUloAny*> _kept; // in the arena, destroyed with the store
    char* _next = nullptr;
    char* _end = nullptr;
    std::size_t _chunkSize = 0;
};
