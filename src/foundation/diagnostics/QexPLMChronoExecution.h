#pragma once
// The process-wide stopwatch of client operations. A caller marks points in time with a label against
// named chronos (AddTime) and closes a measurement with StopChrono; each closed measurement becomes one
// JSON block. At unload one file per chrono, "<name>.time", receives that chrono's blocks as
// pretty-printed JSON, in the directory the settings give:
//     PLM_ACTIVE_PERFO_TIME_AND_SET_REPO, or else KIP_YKW_OUT + KIP_YKW_SLASH + YKW_LOG_NAME,
// followed by KIP_YKW_SLASH and the name ("/" when KIP_YKW_SLASH is empty). A file is always created new:
// when the name is taken (an earlier run, a planted link) it is "<name>_2.time", "_3", ... The block of the
// n-th measurement (from 0) of chrono C is
//     {"C.n": ["New Chrono", {"Function Name": first label},
//              "time.0", {"Function Name": second label, "From first": ms, "From last": ms}, "time.1", ...]}
// Everything is inert (S_OK, nothing written) unless KIP_YKW_IN and PLM_ACTIVE_PERFO_TIME are both set
// or PLM_ACTIVE_PERFO_TIME_AND_SET_REPO is not empty. Separators and ".." in a chrono name are replaced
// by "_" in its file name.
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMChronoExecution {
public:
    static QexPLMChronoExecution& s();

    QexPLMChronoExecution(const QexPLMChronoExecution&) = delete;
    QexPLMChronoExecution& operator=(const QexPLMChronoExecution&) = delete;
    // Writes the timing files.
    virtual ~QexPLMChronoExecution();

    // Marks now with the label on each named chrono, creating the chronos not seen yet.
    HRESULT AddTime(const QexUnicodeString& label, const std::vector<QexString>& names);
    // Closes the measurement of each named chrono with a last mark; E_FAIL at the first name without a
    // chrono (those before it are closed). A chrono closed already and not marked since is left as it is;
    // one without marks is a failed check and E_UNEXPECTED.
    HRESULT StopChrono(const QexUnicodeString& label, const std::vector<QexString>& names);

private:
    struct chrono {
        QexUnicodeString _name;
        bool _stopped = false;
        int _nbStops = 0;
        std::vector<std::pair<QexUnicodeString, std::int64_t>> _times;
        QexUloJsonArray _json;
    };

    QexPLMChronoExecution();
    HRESULT _AddTime(const QexUnicodeString& label, chrono& c);
    HRESULT _StopChrono(const QexUnicodeString& label, chrono& c);

    // The settings are copied at construction: the files are written at unload, when the settings
    // object may be gone already.
    bool _active;
    QexUnicodeString _directory;
    QexUnicodeString _slash;
    // Callers measure from one thread at a time, but nothing stops two: guarded by _mutex.
    std::mutex _mutex;
    std::map<QexUnicodeString, chrono> _chronos;
};
