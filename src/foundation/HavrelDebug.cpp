/*
 * Builds the paths of trace dumps and writes their texts, keeping dumps apart when a plain name is
 * already taken. A clash in WriteTraces or _BuildQFFilePath puts a shared UUID into the file name.
 * The next BuildRRSFilePath call uses the same UUID and clears it, which ties the two dumps
 * together by name. The order of calls therefore matters: the clash comes first, then the
 * record-read-set path. The query filter dumps are the entry points that go through all of this,
 * and they do nothing while dumps are off.
 */
#include <havrel/HavrelDebug.h>

#include <cstdio>
#include <mutex>
#include <string>

#include <unistd.h>

#include <havrel/HavrelFileNames.h>
#include <havrel/QexIPLMQueryFilter.h>
#include <qex/QexIvdTimeDump.h>
#include <qex/QexUloHex.h>
#include <qex/QexUuid.h>
#include <qex/QexVVSEnv.h>
#include <qex/QexVVSUtils.h>

namespace {

// The UUID that marks intertwined dumps: null until a clash, then shared by the clashing dumps until
// a record-read-set path takes it. Every test-and-set and use-and-reset holds the mutex.
struct Fallback {
    std::mutex mutex;
    QexUuid uuid = QexUuid::Null();
};

// One object for the process, built at the first call, so that both the writers and the
// BuildRRSFilePath forms see the same UUID.
Fallback& TheFallback() {
    static Fallback fallback;
    return fallback;
}

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// Names, suffixes, extensions and counters pass through here before they enter a path; the
// directory does not, since its separators must survive.
std::string Safe(const QexUnicodeString& part) {
    return HavrelSafeFileNamePart(part).str();
}

std::string Stem(const QexUnicodeString& directory, const std::string& name) {
    return directory.str() + "/" + name;
}

// An empty suffix adds nothing, not even the underscore: "QF" gives "_QF", "" gives "".
std::string WithSuffix(const QexUnicodeString& suffix) {
    return suffix.IsEmpty() ? "" : "_" + Safe(suffix);
}

// The UUID as the dumps write it, made first when it is null; the caller holds the fallback's mutex.
std::string UuidTextLocked(Fallback& f) {
    // Made only when null, so that several clashes before the next record-read-set path share one
    // UUID.
    if (f.uuid.IsNull())
        f.uuid = QexUuid();
    return QexUlo::UuidToHex(f.uuid, 0).str();
}

// stem + tail + "." + extension, or, when even that file exists, the first free "_n" (from 2) before the
// extension, so that a later clash does not overwrite an earlier dump.
std::string Unclashed(const std::string& stemAndTail, const std::string& extension) {
    std::string path = stemAndTail + "." + extension;
    // With "a.xml" and "a_2.xml" present, the result is "a_3.xml".
    for (int n = 2; Exists(path); ++n)
        path = stemAndTail + "_" + std::to_string(n) + "." + extension;
    return path;
}

// For directory "/t", name "12", suffix "QF" and extension "xml" this gives "/t/12_QF.xml". The
// result may name an existing file; callers that care test it with Exists.
std::string PlainName(const QexUnicodeString& directory, const std::string& name,
                      const QexUnicodeString& suffix, const QexUnicodeString& extension) {
    return Stem(directory, name) + WithSuffix(suffix) + "." + Safe(extension);
}

} // namespace

const HavrelDebug& HavrelDebug::s() {
    static const HavrelDebug vocabulary;
    return vocabulary;
}

QexUnicodeString HavrelDebug::BuildExpandOrNavigateName(bool navigate) {
    return navigate ? s().RealNavigate : s().RealExpand;
}

void HavrelDebug::WriteTraces(const QexUnicodeString& path, const QexUnicodeString& text) {
    // Mode "w" empties an existing file, so callers that want to keep earlier dumps must choose a
    // free path first. When the file cannot be opened, the dump is dropped without a report.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return;
    // The text goes through "%s" because it may itself contain percent signs, which must not be
    // read as a format.
    std::fprintf(file, "%s", text.c_str());
    std::fclose(file);
}

void HavrelDebug::WriteTraces(const QexUnicodeString& directory, const QexUnicodeString& name,
                              const QexUnicodeString& suffix, const QexUnicodeString& extension,
                              const QexUnicodeString& text) {
    std::string path = PlainName(directory, Safe(name), suffix, extension);
    // On a clash "/t/A_QF.xml" becomes "/t/A_<uuid>_Intertwined_Queries_QF.xml". The lock covers
    // the making of the UUID and the search for a free name, and ends before the file is written.
    if (Exists(path)) {
        Fallback& f = TheFallback();
        std::lock_guard lock(f.mutex);
        path = Unclashed(Stem(directory, Safe(name)) + "_" + UuidTextLocked(f) + "_Intertwined_Queries" +
                             WithSuffix(suffix),
                         Safe(extension));
    }
    WriteTraces(QexUnicodeString(path), text);
}

QexUnicodeString HavrelDebug::_BuildQFFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    // False reads the current counter without moving it on, so a path that is still free keeps the
    // current number.
    std::string counter = Safe(QexVVSUtils::GetTraceCounter(false));
    std::string path = PlainName(directory, counter, suffix, extension);
    if (!Exists(path))
        return QexUnicodeString(path);
    // The counter always advances, so the walk ends.
    do {
        // Moves on to the first number whose plain name is free. If 5 and 6 are taken, the counter
        // stops at 7, and the dump is then named "7_<uuid>_Intertwined_Queries" plus suffix and
        // extension, not plainly "7". BuildRRSFilePath reads the counter without advancing it, so
        // it can pick up the same number.
        counter = Safe(QexVVSUtils::GetTraceCounter(true));
    } while (Exists(PlainName(directory, counter, suffix, extension)));
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    return QexUnicodeString(Unclashed(Stem(directory, counter) + "_" + UuidTextLocked(f) +
                                          "_Intertwined_Queries" + WithSuffix(suffix),
                                      Safe(extension)));
}

QexUnicodeString HavrelDebug::BuildRRSFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    const std::string counter = Safe(QexVVSUtils::GetTraceCounter(false));
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    // No clash is pending, so the plain name is given without a test whether that file exists.
    if (f.uuid.IsNull())
        return QexUnicodeString(PlainName(directory, counter, suffix, extension));
    const std::string path = Stem(directory, counter) + "_" + QexUlo::UuidToHex(f.uuid, 0).str() +
                             "_Intertwined_Queries" + WithSuffix(suffix) + "." + Safe(extension);
    // Cleared once used, still under the lock, so that a later clash starts a new pair with a UUID
    // of its own.
    f.uuid = QexUuid::Null();
    return QexUnicodeString(path);
}

// Same hand-over of the UUID as the counter form, but the file is named by the caller, so the
// trace counter plays no part.
QexUnicodeString HavrelDebug::BuildRRSFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& name, const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    if (f.uuid.IsNull())
        return QexUnicodeString(PlainName(directory, Safe(name), suffix, extension));
    // Here the suffix is always preceded by "_", even when empty, and no "Queries" word is written.
    const std::string path = Stem(directory, Safe(name)) + "_" + QexUlo::UuidToHex(f.uuid, 0).str() +
                             "_Intertwined_" + Safe(suffix) + "." + Safe(extension);
    f.uuid = QexUuid::Null();
    return QexUnicodeString(path);
}

// Names the dump by the trace counter. The path is already settled by _BuildQFFilePath, hence the
// two-argument WriteTraces, which does no clash test of its own.
void HavrelDebug::DumpQueryFilter(QexIPLMQueryFilter* filter) {
    if (!filter || QexVVSEnv::env().AreDumpsOff() || !QexVVSUtils::IsNewDirectoryPathFilled())
        return;
    const QexIvdTimeDump measure("XZUQ_DUMP_QUERY_FILTER");
    QexUnicodeString expression;
    // A filter that cannot give its expression leaves no file at all.
    if (SUCCEEDED(filter->GetXMLExpression(expression, nullptr)))
        WriteTraces(_BuildQFFilePath(QexVVSUtils::GetNewDirectoryPath(), s().QueryFilter, s().Xml),
                    expression);
}

// Checks that the trace directory is filled before asking for it, then leaves the writing to the
// form with an explicit directory.
void HavrelDebug::DumpQueryFilter(QexIPLMQueryFilter* filter, const QexUnicodeString& name) {
    if (!filter || QexVVSEnv::env().AreDumpsOff() || name.IsEmpty() ||
        !QexVVSUtils::IsNewDirectoryPathFilled())
        return;
    DumpQueryFilter(filter, QexVVSUtils::GetNewDirectoryPath(), name);
}

void HavrelDebug::DumpQueryFilter(QexIPLMQueryFilter* filter, const QexUnicodeString& directory,
                                  const QexUnicodeString& name) {
    if (!filter || QexVVSEnv::env().AreDumpsOff() || directory.IsEmpty() || name.IsEmpty())
        return;
    const QexIvdTimeDump measure("XZUQ_DUMP_QUERY_FILTER");
    QexUnicodeString expression;
    // The five-argument WriteTraces resolves clashes itself, so here the given name is kept and
    // the counter is not advanced.
    if (SUCCEEDED(filter->GetXMLExpression(expression, nullptr)))
        WriteTraces(directory, name, s().QueryFilter, s().Xml, expression);
}
