/*
 * Keeps message texts in one process-wide map and builds messages from them. Add and LoadFile
 * write the map, BuildMessage and HasMessage read it, and all four form the key with FullName, so
 * a prefixed and a bare key meet at the same entry. File parsing and parameter substitution run
 * outside the store's mutex, which covers just the work on the map.
 */
#include <qex/QexMsgCatalog.h>

#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every text by its full name "catalog.key". Never freed: messages may be built at exit. Guarded by
// mutex.
struct CatalogStore {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> texts;
};

CatalogStore& Store() {
    static CatalogStore* store = new CatalogStore;
    return *store;
}

std::string FullName(std::string_view catalog, std::string_view key) {
    std::string name(catalog);
    name += '.';
    // The prefix tested includes the dot: in catalog "Cat", "Cat.Key" stays as it is, while
    // "Category" becomes "Cat.Category".
    if (key.starts_with(name))
        return std::string(key);
    name += key;
    return name;
}

std::string_view Trim(std::string_view s) {
    // '\r' counts as blank because LoadFile reads in binary mode, where a CRLF line keeps its
    // '\r'.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string PutParameters(const std::string& text, const QexUnicodeString* params, int count) {
    if (!params || count <= 0)
        return text;
    if (count > 6)
        count = 6;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // One digit is read after "/P". With count 2, "/P2" is replaced and "/P3" stays, while
        // "/P10" becomes parameter 1 followed by "0".
        if (text[i] == '/' && i + 2 < text.size() && text[i + 1] == 'P' && text[i + 2] >= '1' &&
            text[i + 2] < '1' + count) {
            out += params[text[i + 2] - '1'].str();
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

QexUnicodeString QexMsgCatalog::BuildMessage(const char* catalog, const char* key,
                                             const QexUnicodeString* params, int count,
                                             const QexUnicodeString& defaultText) {
    if (!catalog || !key)
        return defaultText;
    std::string text;
    {
        CatalogStore& s = Store();
        std::lock_guard lock(s.mutex);
        const auto it = s.texts.find(FullName(catalog, key));
        if (it == s.texts.end())
            return defaultText;
        // Copied under the lock, since another thread may replace the stored text as soon as it is
        // released.
        text = it->second;
    }
    return QexUnicodeString(PutParameters(text, params, count));
}

bool QexMsgCatalog::HasMessage(const char* catalog, const char* key) {
    if (!catalog || !key)
        return false;
    CatalogStore& s = Store();
    std::lock_guard lock(s.mutex);
    return s.texts.contains(FullName(catalog, key));
}

void QexMsgCatalog::Add(const char* catalog, const char* key, const QexUnicodeString& text) {
    if (!catalog || !key || !*key)
        return;
    CatalogStore& s = Store();
    std::lock_guard lock(s.mutex);
    s.texts[FullName(catalog, key)] = text.str();
}

bool QexMsgCatalog::LoadFile(const char* catalog, const char* path) {
    if (!catalog || !path)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Collected here first, so that a malformed line near the end leaves the store untouched. A
    // name that occurs twice ends with its later text.
    std::vector<std::pair<std::string, std::string>> read;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        std::string_view l(line);
        // A byte order mark left in place would become part of the first key, or hide a leading
        // "#".
        if (first && l.starts_with("\xEF\xBB\xBF"))
            l.remove_prefix(3);
        first = false;
        l = Trim(l);
        if (l.empty() || l.front() == '#')
            continue;
        const auto equals = l.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view key = Trim(l.substr(0, equals));
        if (key.empty())
            return false;
        read.emplace_back(FullName(catalog, key), std::string(Trim(l.substr(equals + 1))));
    }
    // The loop ends both at the end of the file and on a read error; bad() tells the error apart.
    if (in.bad())
        return false;
    CatalogStore& s = Store();
    std::lock_guard lock(s.mutex);
    for (auto& [name, text] : read)
        s.texts[name] = std::move(text);
    return true;
}
