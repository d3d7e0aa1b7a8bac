#pragma once
// A table of texts by text key. A value: copies are independent; not shared between threads while
// written.
#include <map>

#include <qex/QexUnicodeString.h>

class QexIVDUnicodeStringHTab {
public:
    // The text held under the key, empty when there is none.
    QexUnicodeString Get(const QexUnicodeString& key) const {
        const auto it = _entries.find(key);
        return it == _entries.end() ? QexUnicodeString() : it->second;
    }
    // Replaces what the key held.
    void Put(const QexUnicodeString& key, const QexUnicodeString& value) { _entries[key] = value; }

private:
    std::map<QexUnicodeString, QexUnicodeString> _entries;
};
