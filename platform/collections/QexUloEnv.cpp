/*
 * Answers the resource search path and its first directory, asking the installed path source on
 * each call and otherwise using the environment variable's text, kept from its first read.
 */
#include <qex/QexUloEnv.h>

#include <atomic>
#include <string>

#include <qex/QexEnv.h>

namespace {

std::atomic<QexUloEnv::PathSource> g_source{nullptr}; // read by any thread

// The variable's list, read once. Never freed: read at exit.
const std::string& FromEnvironment() {
    static const std::string* list = new std::string([] {
        const char* text = QexGetEnv("QEX_RESOURCE_PATH");
        return text ? text : "";
    }());
    return *list;
}

std::string PathList() {
    std::string list;
    // When the source answers false, whatever it wrote to list is dropped and the variable's text
    // is used.
    if (const QexUloEnv::PathSource source = g_source.load(std::memory_order_acquire); source && source(list))
        return list;
    return FromEnvironment();
}

} // namespace

QexUloEnv::QexUloEnv() = default;

QexUloEnv& QexUloEnv::env() {
    static QexUloEnv instance;
    return instance;
}

QexUnicodeString QexUloEnv::GetResourcePath() const {
    return QexUnicodeString(PathList());
}

QexUnicodeString QexUloEnv::GetResourceRoot() const {
    const std::string list = PathList();
    // Without a colon, find gives npos and substr keeps the whole list; "/a:/b" gives "/a".
    return QexUnicodeString(list.substr(0, list.find(':')));
}

void QexUloEnv::SetPathSource(PathSource source) {
    g_source.store(source, std::memory_order_release);
}
