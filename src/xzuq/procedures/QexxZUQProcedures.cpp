/*
 * Holds the table of server procedures with the versions that requests use, and starts the check
 * that aligns them with the server. The table is filled from kBuiltIn at load;
 * CheckProceduresVersion then sends one listing request per package and waits for it, with a
 * ProcedureVersionCB as the callback. New levels enter through _publishLevels and listed versions
 * through AddAvailableProcedure. One mutex, gLevels, guards both the changeable row fields and the
 * map of offered versions, whereas names, types and packages stay fixed after load and are read
 * without it.
 */
#include <havrel/QexxZUQProcedures.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include <havrel/ProcedureVersionCB.h>
#include <havrel/QexAsyncXZUQRequest.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexOxDevActivation.h>

namespace {

struct BuiltIn {
    QexxZUQProcedures::ProcedureType type;
    const char* name;
    const char* versions;
    bool required;
    const char* package;
};

using P = QexxZUQProcedures;
constexpr const char* kIvyr = "iVYRProcedures";
// The order must follow ProcedureType, because Row uses the type as index and stops the process on
// a mismatch. A new procedure needs an enum value, a higher ProcedureCount and a row here at the
// same position; a forgotten row would be zero-filled and hand strchr a null pointer.
constexpr BuiltIn kBuiltIn[P::ProcedureCount] = {
    {P::add_set, "add_set", "2.1.0", true, kIvyr},
    {P::delete_set, "delete_set", "2.0.0", true, kIvyr},
    {P::expand_bus, "expand_bus", "2.2.0", true, kIvyr},
    {P::expand_bus_config, "expand_bus_config", "2.2.1", true, kIvyr},
    {P::expand_bus_set, "expand_bus_set", "2.2.1", true, kIvyr},
    {P::expand_bus_set_config, "expand_bus_set_config", "2.2.2", true, kIvyr},
    {P::get_checkin_fileref, "get_checkin_fileref", "1.0.0", true, kIvyr},
    {P::get_checkout_ticket, "get_checkout_ticket", "2.1.0", true, kIvyr},
    {P::listPolicyStates, "listPolicyStates", "1.0.0", true, kIvyr},
    {P::print_pack, "print_pack", "2.0.0", true, kIvyr},
    {P::query_bus, "query_bus", "2.3.0", true, kIvyr},
    {P::query_bus_set, "query_bus_set", "2.2.0", true, kIvyr},
    {P::query_bus_set_sr, "query_bus_set_sr", "2.2.0", true, kIvyr},
    {P::query_connection, "query_connection", "2.2.1", true, kIvyr},
    {P::query_connection_set, "query_connection_set", "2.2.0", true, kIvyr},
    {P::query_connection_set_sr, "query_connection_set_sr", "2.2.0", true, kIvyr},
    {P::query_flattablerow, "query_flattablerow", "1.0.1", true, kIvyr},
    {P::query_path, "query_path", "2.2.1", true, kIvyr},
    {P::query_path_set, "query_path_set", "2.3.0", true, kIvyr},
    {P::metadata_version, "metadata_version", "1.0.0", true, kIvyr},
    {P::unknown_procedure, "unknown_procedure", "1.0.0", false, kIvyr},
    {P::init_repo, "init_repo", "1.0.0", false, kIvyr},
    {P::checkout, "checkout", "1.0.0", false, kIvyr},
    {P::checkin, "checkin", "1.0.0", false, kIvyr},
    {P::commit, "commit", "1.0.0", false, kIvyr},
    {P::branch, "branch", "1.0.0", false, kIvyr},
    {P::query_contentid, "query_contentid", "1.0.0", false, kIvyr},
    {P::LoadSession, "LoadSession", "1.0.0", false, kIvyr},
    {P::vc_query_bus, "vc_query_bus", "2.0.0", false, kIvyr},
    {P::vc_expand_bus, "vc_expand_bus", "2.0.0", false, kIvyr},
    {P::getOOTBProcedures, "getOOTBProcedures", "1.0.0", true, "UDOProcedures"},
};

struct Catalogue {
    Catalogue() {
        for (int i = 0; i < P::ProcedureCount; ++i) {
            const BuiltIn& b = kBuiltIn[i];
            P::Procedure& row = rows[static_cast<std::size_t>(i)];
            row.Type = b.type;
            row.Name = b.name;
            row.Versions = b.versions;
            row.Required = b.required;
            row.Package = b.package;
            row.Offered = row.Compatible = row.Newer = false;
            // Only the text before the first comma becomes the used version: "2.1.0,2.0.0" would
            // give "2.1.0", then Major 2, Minor 1 and Patch 0. A list without a comma is taken
            // whole.
            const char* comma = std::strchr(b.versions, ',');
            row.UsedVersion = comma ? QexUnicodeString(b.versions, static_cast<int>(comma - b.versions))
                                    : QexUnicodeString(b.versions);
            char separator1 = 0, separator2 = 0;
            // Counts three numbers and two separator characters, so five means that all three
            // version fields were set. A built-in version such as "2.3" would give 3 and stop the
            // process at load.
            const int read = std::sscanf(row.UsedVersion.c_str(), "%d%c%d%c%d", &row.Major, &separator1,
                                         &row.Minor, &separator2, &row.Patch);
            QEX_FATAL_CHECK(read == 5);
        }
    }
    std::array<P::Procedure, P::ProcedureCount> rows{};
};

// The function-local static is built on first use, so a static initialiser that runs earlier than
// gLoadedTable still finds a full table.
Catalogue& Table() {
    static Catalogue table;
    return table;
}

// Built at load, before any caller runs.
[[maybe_unused]] const Catalogue& gLoadedTable = Table();

// Guards the levels and flags of the rows and the map of offered procedures, which the level check
// writes on an engine thread while requests may be written.
std::mutex gLevels;

// Set when the level check processed its first package answer.
std::atomic<bool> gCheckRan{false};
std::atomic<QexYKWProcedureCB> gObserver{nullptr};

// Takes no lock: it reads only Type, which is not changed after load. Callers must lock gLevels
// before they read levels or flags through the reference.
const QexxZUQProcedures::Procedure& Row(QexxZUQProcedures::ProcedureType type) {
    QEX_FATAL_CHECK(type >= 0 && type < QexxZUQProcedures::ProcedureCount);
    const QexxZUQProcedures::Procedure& row = Table().rows[static_cast<std::size_t>(type)];
    QEX_FATAL_CHECK(row.Type == type);
    return row;
}

} // namespace

QexxZUQProcedures::Procedure QexxZUQProcedures::GetProcedure(ProcedureType type) {
    const Procedure& row = Row(type);
    const std::lock_guard lock(gLevels);
    // The copy is made before the lock is released, so the caller gets a consistent row that later
    // publishing does not alter.
    return row;
}

const char* QexxZUQProcedures::GetName(ProcedureType type) {
    return Row(type).Name;
}

QexxZUQProcedures& QexxZUQProcedures::GetInstance() {
    static QexxZUQProcedures instance;
    return instance;
}

HRESULT QexxZUQProcedures::CheckProceduresVersion() {
    // The set folds the rows into one entry per package, sorted by byte value: "UDOProcedures"
    // comes before "iVYRProcedures", as capitals precede small letters. gLevels must not be held
    // here, because the answers are processed on another thread that needs it while this one
    // waits.
    std::set<std::string> packages;
    for (const Procedure& row : Table().rows)
        packages.insert(row.Package);
    for (const std::string& package : packages) {
        const HRESULT hr = _CheckProceduresVersion(QexUnicodeString(package));
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

namespace {

// A listing that could not be asked: traced, and a failed check too while AssertAsync is set.
void ListingNotAsked(const char* text) {
    static const bool assertAsync = QexGetEnv("AssertAsync") != nullptr;
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("XZUQ", "Error", "ADP", text);
    if (assertAsync)
        QexAssertionFailed("SUCCEEDED(RC)", __FILE__, __LINE__);
}

} // namespace

HRESULT QexxZUQProcedures::_CheckProceduresVersion(const QexUnicodeString& package) {
    // Only the presence of the variable counts, and it is read once. A skipped check leaves the
    // rows and gCheckRan as they were, so if no package was ever processed, IsProcedureVersionGE
    // goes on answering E_FAIL.
    static const bool noProcedureControl = QexGetEnv("PLMNoProcedureCtrl") != nullptr;
    if (QexOxDevActivation::IsQueryOnXZUQOn() != 1 || noProcedureControl)
        return S_OK;

    QexAsyncXZUQRequest::Params params;
    xZUQRequest::Args& instruction = params.instruction;
    instruction.Mode = xZUQRequest::Get;
    instruction.Type = xZUQRequest::ListProcedure;
    instruction.TypeName = QexUloKeyString(package);
    instruction.Select.Set.Insert("member");
    QexUloSR<QexA5::CsvRowDefinition> definition;
    definition.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("package")));
    definition->AddFieldDescription(QexA5::FieldDescription(QexUloKeyString("member"), QexUloKind_String,
                                                            QexUloKind_String,
                                                            QexA5::FieldDescription::kMultiValued));
    definition->Configure();
    instruction.SetCsvRowDefinition(definition.Get());

    QexAsyncTasksFactory_NG factory;
    QexUuid task = QexUuid::Null();
    // A failure to create or start the task returns S_OK, so CheckProceduresVersion goes on to the
    // next package and the rows of this one keep their versions.
    if (FAILED(factory.CreateAsyncParallelLogicalTask("xZUQ_PrintPackage", nullptr, task))) {
        ListingNotAsked("QexxZUQProcedures::_CheckProceduresVersion() - "
                        "AsyncTasksFactory.CreateAsyncParallelLogicalTask(...); has FAILED.");
        return S_OK;
    }
    QexUloSR<ProcedureVersionCB> callback;
    callback.Attach(new ProcedureVersionCB(package));
    QexUloSR<QexAsyncXZUQRequest> request;
    request.Attach(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 1));
    if (FAILED(factory._CreatePhysicalTask(QexUuid(), request.Get(), callback.Get(), task))) {
        ListingNotAsked("QexxZUQProcedures::_CheckProceduresVersion() - "
                        "AsyncTasksFactory.CreateAsyncPhysicalTask<QexAsyncXZUQRequest>(...) has FAILED.");
        return S_OK;
    }
    if (FAILED(QexAsyncTasksServices_NG().StartAsyncTaskAndWait(task))) {
        ListingNotAsked("QexxZUQProcedures::_CheckProceduresVersion() - "
                        "AsyncTasksServices.StartAsyncTaskAndWait(...) has FAILED.");
        return S_OK;
    }
    // The callback's result has a meaning only after the wait, so this must stay last. A failure
    // here, unlike the ones above, ends the loop in CheckProceduresVersion.
    return callback->GetResult();
}

// The match is case-sensitive, and type is left untouched on failure. Names are fixed after load,
// so no lock is taken.
HRESULT QexxZUQProcedures::FromString(const char* name, ProcedureType& type) {
    if (!name)
        return E_FAIL;
    for (const Procedure& row : Table().rows) {
        if (std::strcmp(row.Name, name) == 0) {
            type = row.Type;
            return S_OK;
        }
    }
    return E_FAIL;
}

QexUnicodeString QexxZUQProcedures::ToString(ProcedureType type) {
    return QexUnicodeString(Row(type).Name);
}

// Returns a copy, since _publishLevels may rewrite the string as soon as the lock is gone.
QexUnicodeString QexxZUQProcedures::GetUsedVersion(ProcedureType type) {
    const Procedure& row = Row(type);
    const std::lock_guard lock(gLevels);
    return row.UsedVersion;
}

// One lock spans the three reads, so that numbers of two different versions are not mixed.
void QexxZUQProcedures::GetUsedVersion(ProcedureType type, int& major, int& minor, int& patch) {
    const Procedure& row = Row(type);
    const std::lock_guard lock(gLevels);
    major = row.Major;
    minor = row.Minor;
    patch = row.Patch;
}

HRESULT QexxZUQProcedures::IsProcedureVersionGE(ProcedureType type, int major, int minor, int patch) {
    const Procedure row = GetProcedure(type);
    if (!gCheckRan.load())
        return E_FAIL;
    if (!row.Offered)
        return E_NOTIMPL;
    // Both sides carry the same name, as only the numbers matter to CompareVersion. With 2.3.0 in
    // use, asking for 2.2.5 gives S_OK, decided by the minor number, and asking for 2.4.0 gives
    // S_FALSE.
    const QexxZUQProcedure used(row.Name, row.Major, row.Minor, row.Patch);
    const QexxZUQProcedure asked(row.Name, major, minor, patch);
    return used.CompareVersion(&asked) >= 0 ? S_OK : S_FALSE;
}

bool QexxZUQProcedures::IsProcedureAvailable(const QexUnicodeString& name) const {
    const std::lock_guard lock(gLevels);
    const auto* versions = _offered.Find(name);
    return versions && !versions->IsEmpty();
}

HRESULT QexxZUQProcedures::IsProcedureAvailable(const QexxZUQProcedure& procedure) const {
    const std::lock_guard lock(gLevels);
    const auto* versions = _offered.Find(procedure.GetName());
    if (!versions || versions->IsEmpty())
        return E_FAIL;
    return versions->Contains(procedure) ? S_OK : S_FALSE;
}

HRESULT QexxZUQProcedures::GetAvailableProcedures(ProcedureMap& out) const {
    const std::lock_guard lock(gLevels);
    // Replaces whatever the caller's map held. The full copy lets the caller go through it without
    // the lock.
    out = _offered;
    return S_OK;
}

void QexxZUQProcedures::AddAvailableProcedure(const QexxZUQProcedure& procedure) {
    const std::lock_guard lock(gLevels);
    _offered.FindOrInsert(procedure.GetName()).Insert(procedure);
}

// Hands out copies that can be changed without the lock and then given to _publishLevels.
std::vector<QexxZUQProcedures::Procedure> QexxZUQProcedures::_rowsOfPackage(const QexUnicodeString& package) {
    std::vector<Procedure> rows;
    const std::lock_guard lock(gLevels);
    for (const Procedure& row : Table().rows)
        if (package == row.Package)
            rows.push_back(row);
    return rows;
}

// Copies just the levels and flags; the other fields must stay untouched because Row, FromString
// and GetName read them without the lock. Type is used as index unchecked, so the rows should be
// ones obtained from _rowsOfPackage.
void QexxZUQProcedures::_publishLevels(const std::vector<Procedure>& rows) {
    const std::lock_guard lock(gLevels);
    for (const Procedure& changed : rows) {
        Procedure& row = Table().rows[static_cast<std::size_t>(changed.Type)];
        row.UsedVersion = changed.UsedVersion;
        row.Major = changed.Major;
        row.Minor = changed.Minor;
        row.Patch = changed.Patch;
        row.Offered = changed.Offered;
        row.Compatible = changed.Compatible;
        row.Newer = changed.Newer;
    }
    // Stored after the rows are written, and also when the list is empty.
    gCheckRan.store(true);
}

QexYKWProcedureCB QexxZUQProcedures::GetObserver() {
    return gObserver.load();
}

void SetYKWProcedureCB(QexYKWProcedureCB callback) {
    gObserver.store(callback);
}
