#include <havrel/HavrelDebug.h>

#include <cstdio>
#include <mutex>
#include <string>

#include <unistd.h>

#include <havrel/HavrelFileNames.h>
#include <havrel/QexIPLMQueryFilter.h>
#include <qex/QexCheck.h>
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

Fallback& TheFallback() {
    static Fallback fallback;
    return fallback;
}

// Clash names numbered beyond this, and counter-named dumps whose name was taken this often in a row,
// mean that something fills the directory faster than dumps are written: the dump gives up.
constexpr int kMaxClashNumber = 1000;

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// Caller text as one piece of a file name: no separator and no "..".
std::string Safe(const QexUnicodeString& part) {
    return HavrelSafeFileNamePart(part).str();
}

// directory "/" fileName. Its pieces are safe already, but a file name made of nothing but one or two
// dots (a name "." and an empty extension) would still name the directory or its parent. An empty
// directory gives the bare file name (the current directory), never a file at the root.
std::string InDirectory(const QexUnicodeString& directory, std::string fileName) {
    if (fileName == "." || fileName == "..")
        fileName.assign(fileName.size(), '_');
    return directory.IsEmpty() ? fileName : directory.str() + "/" + fileName;
}

std::string WithSuffix(const QexUnicodeString& suffix) {
    return suffix.IsEmpty() ? "" : "_" + Safe(suffix);
}

std::string PlainFileName(const std::string& name, const QexUnicodeString& suffix,
                          const QexUnicodeString& extension) {
    return name + WithSuffix(suffix) + "." + Safe(extension);
}

std::string PlainName(const QexUnicodeString& directory, const std::string& name,
                      const QexUnicodeString& suffix, const QexUnicodeString& extension) {
    return InDirectory(directory, PlainFileName(name, suffix, extension));
}

// The UUID as the dumps write it; the caller holds the fallback's mutex.
std::string UuidTextLocked(const Fallback& f) {
    return QexUlo::UuidToHex(f.uuid, 0).str();
}

// head "." extension in the directory, or, when even that file exists, the first free "_n" (from 2)
// before the extension, so that a later clash does not overwrite an earlier dump.
std::string Unclashed(const QexUnicodeString& directory, const std::string& head,
                      const std::string& extension) {
    std::string path = InDirectory(directory, head + "." + extension);
    for (int n = 2; Exists(path) && n <= kMaxClashNumber; ++n)
        path = InDirectory(directory, head + "_" + std::to_string(n) + "." + extension);
    return path;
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
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return;
    std::fprintf(file, "%s", text.c_str());
    std::fclose(file);
}

void HavrelDebug::WriteTraces(const QexUnicodeString& directory, const QexUnicodeString& name,
                              const QexUnicodeString& suffix, const QexUnicodeString& extension,
                              const QexUnicodeString& text) {
    const std::string safeName = Safe(name);
    if (HavrelWriteNewFile(PlainName(directory, safeName, suffix, extension), text.str()) !=
        HavrelNewFile::Exists)
        return;
    std::string head;
    {
        Fallback& f = TheFallback();
        std::lock_guard lock(f.mutex);
        _SetUuidDedicatedToFallback();
        head = safeName + "_" + UuidTextLocked(f) + "_Intertwined_Queries" + WithSuffix(suffix);
    }
    // A later clash keeps the UUID and takes the first free number rather than overwriting.
    const std::string ext = Safe(extension);
    std::string path = InDirectory(directory, head + "." + ext);
    for (int n = 2; HavrelWriteNewFile(path, text.str()) == HavrelNewFile::Exists; ++n) {
        if (!QEX_CHECK(n <= kMaxClashNumber))
            return;
        path = InDirectory(directory, head + "_" + std::to_string(n) + "." + ext);
    }
}

void HavrelDebug::_SetUuidDedicatedToFallback() {
    Fallback& f = TheFallback();
    if (f.uuid.IsNull())
        f.uuid = QexUuid();
}

QexUnicodeString HavrelDebug::_BuildQFFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    std::string counter = Safe(QexVVSUtils::GetTraceCounter(false));
    std::string path = PlainName(directory, counter, suffix, extension);
    if (!Exists(path))
        return QexUnicodeString(path);
    // The counter always advances, so the walk ends.
    do {
        counter = Safe(QexVVSUtils::GetTraceCounter(true));
    } while (Exists(PlainName(directory, counter, suffix, extension)));
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    _SetUuidDedicatedToFallback();
    return QexUnicodeString(
        Unclashed(directory, counter + "_" + UuidTextLocked(f) + "_Intertwined_Queries" + WithSuffix(suffix),
                  Safe(extension)));
}

QexUnicodeString HavrelDebug::BuildRRSFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    const std::string counter = Safe(QexVVSUtils::GetTraceCounter(false));
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    if (f.uuid.IsNull())
        return QexUnicodeString(PlainName(directory, counter, suffix, extension));
    const std::string path =
        InDirectory(directory, counter + "_" + UuidTextLocked(f) + "_Intertwined_Queries" +
                                   WithSuffix(suffix) + "." + Safe(extension));
    f.uuid = QexUuid::Null();
    return QexUnicodeString(path);
}

QexUnicodeString HavrelDebug::BuildRRSFilePath(const QexUnicodeString& directory,
                                               const QexUnicodeString& name, const QexUnicodeString& suffix,
                                               const QexUnicodeString& extension) {
    Fallback& f = TheFallback();
    std::lock_guard lock(f.mutex);
    if (f.uuid.IsNull())
        return QexUnicodeString(PlainName(directory, Safe(name), suffix, extension));
    // Here the suffix is always preceded by "_", even when empty, and no "Queries" word is written.
    const std::string path = InDirectory(directory, Safe(name) + "_" + UuidTextLocked(f) + "_Intertwined_" +
                                                        Safe(suffix) + "." + Safe(extension));
    f.uuid = QexUuid::Null();
    return QexUnicodeString(path);
}

void HavrelDebug::DumpQueryFilter(QexIPLMQueryFilter* filter) {
    if (!filter || QexVVSEnv::env().AreDumpsOff() || !QexVVSUtils::IsNewDirectoryPathFilled())
        return;
    const QexIvdTimeDump measure("XZUQ_DUMP_QUERY_FILTER");
    QexUnicodeString expression;
    if (FAILED(filter->GetXMLExpression(expression, nullptr)))
        return;
    // The path is free when built, but a dump running at the same moment may create it first: the file
    // is created exclusively, and a path taken meanwhile sends this dump on to the next one.
    for (int attempt = 1;; ++attempt) {
        const QexUnicodeString path =
            _BuildQFFilePath(QexVVSUtils::GetNewDirectoryPath(), s().QueryFilter, s().Xml);
        if (HavrelWriteNewFile(path.str(), expression.str()) != HavrelNewFile::Exists ||
            !QEX_CHECK(attempt < kMaxClashNumber))
            return;
    }
}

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
    if (SUCCEEDED(filter->GetXMLExpression(expression, nullptr)))
        WriteTraces(directory, name, s().QueryFilter, s().Xml, expression);
}
