#pragma once
// The asynchronous services of the runtime: whether this process is the asynchronous master, and the
// session table through which a connected provider hands the engine its server root and cookie. The
// engine posts relative paths against the root of the latest session and sends its cookie. Safe from
// any thread; the cookie is a credential and is never traced.
#include <string>

#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIvdAsyncServices {
public:
    QexIvdAsyncServices() = delete;

    // The answer of the master source, true without one.
    static bool IsAsyncMaster();
    // Where IsAsyncMaster reads its answer; null: none.
    using MasterSource = bool (*)();
    static void SetMasterSource(MasterSource iSource);

    // Enters (or replaces) the session of the repository. E_INVALIDARG for an empty repository, an
    // address that is not an absolute http or https URL, or an address or cookie holding CR or LF.
    static HRESULT UpdateConnectionParameters(const QexBinary& iId, const QexUnicodeString& iRepository,
                                              const QexUnicodeString& iAddress,
                                              const QexUnicodeString& iCookie);

    struct Session {
        QexBinary id;
        std::string repository;
        std::string address; // server root, ends with "/"
        std::string cookie;
    };
    // The latest session entered: true with it, false when none is.
    static bool GetCurrentSession(Session& oSession);
    // Forgets every session (process end, tests).
    static void ClearSessions();
};
