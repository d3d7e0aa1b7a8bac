/*
 * Collects labelled time marks per named chrono and turns each closed series into a JSON block
 * held in memory. AddTime opens or extends a series, StopChrono adds the last mark and converts
 * it, and the destructor writes one file per chrono. The public calls take the mutex and the
 * private helpers rely on it being held. Activation and directory are settled once, in the
 * constructor.
 */
#include <havrel/QexPLMChronoExecution.h>

#include <string>

#include <havrel/HavrelFileNames.h>
#include <havrel/HavrelToolboxEnv.h>
#include <qex/QexCheck.h>
#include <qex/QexCreateDirectory.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloTime.h>

QexPLMChronoExecution::QexPLMChronoExecution() {
    const HavrelToolboxEnv& settings = HavrelToolboxEnv::s();
    // The repository setting is enough by itself; the other two count only together.
    _active = (settings.KIP_YKW_IN && settings.PLM_ACTIVE_PERFO_TIME) ||
              !settings.PLM_ACTIVE_PERFO_TIME_AND_SET_REPO.IsEmpty();
    // Without a separator setting the pieces are joined with "/": a file glued to its directory's name
    // would land beside it.
    _slash = settings.KIP_YKW_SLASH.IsEmpty() ? QexUnicodeString("/") : settings.KIP_YKW_SLASH;
    // A given repository path is used whole. Otherwise an output of "/tmp/out" and a log name of
    // "perf", joined by "/", give "/tmp/out/perf".
    _directory =
        settings.PLM_ACTIVE_PERFO_TIME_AND_SET_REPO.IsEmpty()
            ? QexUnicodeString(settings.KIP_YKW_OUT.str() + _slash.str() + settings.YKW_LOG_NAME.str())
            : settings.PLM_ACTIVE_PERFO_TIME_AND_SET_REPO;
}

QexPLMChronoExecution& QexPLMChronoExecution::s() {
    static QexPLMChronoExecution stopwatch;
    return stopwatch;
}

QexPLMChronoExecution::~QexPLMChronoExecution() {
    if (!_active)
        return;
    QexCreateDirectory(_directory.c_str());
    // Each file is created new, as dumps are: one left by an earlier run, or a link planted in the
    // directory, is never written through; the measurement takes the first free "_n" instead.
    constexpr int kMaxClashNumber = 1000;
    // Only closed measurements are in _json, so marks still waiting for a StopChrono are not
    // written.
    for (const auto& [name, c] : _chronos) {
        const std::string head = _directory.str() + _slash.str() + HavrelSafeFileNamePart(name).str();
        QexUnicodeString text;
        QexUloJson::PrettyPrint(c._json, text);
        const std::string content = text.str() + "\n";
        std::string path = head + ".time";
        // Only Exists leads to another try; Failed ends the loop and this chrono gets no file.
        // With "a.time" and "a_2.time" present, the third try writes "a_3.time".
        for (int n = 2; HavrelWriteNewFile(path, content) == HavrelNewFile::Exists && n <= kMaxClashNumber;
             ++n)
            path = head + "_" + std::to_string(n) + ".time";
    }
}

HRESULT QexPLMChronoExecution::AddTime(const QexUnicodeString& label, const std::vector<QexString>& names) {
    if (!_active)
        return S_OK;
    std::lock_guard lock(_mutex);
    for (const QexString& name : names) {
        const QexUnicodeString key(name);
        auto it = _chronos.find(key);
        if (it == _chronos.end()) {
            it = _chronos.emplace(key, chrono{}).first;
            it->second._name = key;
        }
        // The clock is read anew for each name, so chronos marked by one call may differ slightly.
        const HRESULT hr = _AddTime(label, it->second);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

HRESULT QexPLMChronoExecution::StopChrono(const QexUnicodeString& label,
                                          const std::vector<QexString>& names) {
    if (!_active)
        return S_OK;
    std::lock_guard lock(_mutex);
    for (const QexString& name : names) {
        const auto it = _chronos.find(QexUnicodeString(name));
        if (it == _chronos.end())
            return E_FAIL;
        const HRESULT hr = _StopChrono(label, it->second);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

HRESULT QexPLMChronoExecution::_AddTime(const QexUnicodeString& label, chrono& c) {
    // A new mark reopens a closed chrono; otherwise the next StopChrono would return early and
    // leave the mark unconverted.
    c._stopped = false;
    c._times.emplace_back(label, QexUloTime::CurrentTimeMillis());
    return S_OK;
}

HRESULT QexPLMChronoExecution::_StopChrono(const QexUnicodeString& label, chrono& c) {
    if (c._stopped)
        return S_OK;
    if (!QEX_CHECK(!c._times.empty()))
        return E_UNEXPECTED;
    // The closing mark counts as an interval end, so one AddTime and one StopChrono already give
    // "time.0".
    c._times.emplace_back(label, QexUloTime::CurrentTimeMillis());

    QexUloJsonArray block;
    block.AppendString("New Chrono");
    QexUloJsonObject first;
    first.PutString("Function Name", c._times[0].first);
    block.AppendObject(first);
    // Marks at 100, 130 and 180 ms give "time.0" with 30 from first and 30 from last, then
    // "time.1" with 80 and 50.
    for (std::size_t i = 1; i < c._times.size(); ++i) {
        block.AppendString("time." + std::to_string(i - 1));
        QexUloJsonObject mark;
        mark.PutString("Function Name", c._times[i].first);
        mark.PutLong("From first", c._times[i].second - c._times[0].second);
        mark.PutLong("From last", c._times[i].second - c._times[i - 1].second);
        block.AppendObject(mark);
    }
    QexUloJsonObject measurement;
    // The count is read before it is incremented, so the first block of chrono C is "C.0".
    measurement.PutArray(c._name.str() + "." + std::to_string(c._nbStops), block);
    c._json.AppendObject(measurement);

    ++c._nbStops;
    // Cleared so that the next series measures from its own first mark.
    c._times.clear();
    c._stopped = true;
    return S_OK;
}
