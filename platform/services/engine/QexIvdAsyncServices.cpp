/*
 * Keeps a process-wide table of sessions keyed by repository, plus the name of the repository
 * entered last, and answers the master question through a replaceable function pointer.
 * UpdateConnectionParameters checks and stores a session; GetCurrentSession looks up the latest
 * name and copies its session out. One mutex covers both the table and the name, so a reader sees
 * them in step.
 */
#include <qex/QexIvdAsyncServices.h>

#include <atomic>
#include <map>
#include <mutex>

#include <qex/QexAsyncUrl.h>

namespace {

struct Table {
    std::mutex mutex; // guards sessions and latest: the engine reads them from its workers
    std::map<std::string, QexIvdAsyncServices::Session> sessions;
    std::string latest;
};

Table& GetTable() {
    static Table table;
    return table;
}

std::atomic<QexIvdAsyncServices::MasterSource> s_masterSource{nullptr};

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool QexIvdAsyncServices::IsAsyncMaster() {
    // Loaded once, so the null test and the call use the same pointer even if SetMasterSource
    // replaces it in between.
    const MasterSource source = s_masterSource.load(std::memory_order_acquire);
    return !source || source();
}

void QexIvdAsyncServices::SetMasterSource(MasterSource source) {
    s_masterSource.store(source, std::memory_order_release);
}

HRESULT QexIvdAsyncServices::UpdateConnectionParameters(const QexBinary& id,
                                                        const QexUnicodeString& repository,
                                                        const QexUnicodeString& address,
                                                        const QexUnicodeString& cookie) {
    // The address and cookie end up in a request line and a header: no line break may pass.
    if (repository.str().empty() || !QexAsyncIsAbsoluteHttpUrl(address.str()) ||
        HoldsLineBreak(address.str()) || HoldsLineBreak(cookie.str()))
        return E_INVALIDARG;
    Session session{id, repository.str(), address.str(), cookie.str()};
    if (!session.address.ends_with('/'))
        session.address += '/';
    Table& t = GetTable();
    std::lock_guard lock(t.mutex);
    t.sessions[session.repository] = std::move(session);
    // Taken from the parameter because session has been moved from. Entering A, B, then A again
    // makes A the latest, with its new address and cookie.
    t.latest = repository.str();
    return S_OK;
}

bool QexIvdAsyncServices::GetCurrentSession(Session& session) {
    Table& t = GetTable();
    std::lock_guard lock(t.mutex);
    const auto it = t.sessions.find(t.latest);
    if (it == t.sessions.end())
        return false;
    // A copy made under the lock, so the caller can use it while other threads replace or clear
    // sessions. On false the caller's object is left untouched.
    session = it->second;
    return true;
}

void QexIvdAsyncServices::ClearSessions() {
    Table& t = GetTable();
    std::lock_guard lock(t.mutex);
    t.sessions.clear();
    t.latest.clear();
}
