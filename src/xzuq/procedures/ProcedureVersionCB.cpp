/*
 * Matches the procedure versions listed by the server with those each row accepts, and settles the
 * level each row gets. OnTaskCompleted takes a copy of the package's rows, sets their levels to
 * zero, lets ReadMembers extract the list and _applyMember match each member, and leaves the
 * publishing and reporting to _conclude. The copy takes effect only through _publishLevels. When
 * the answer is unusable, the zero levels are published, and neither the observer nor the check of
 * required procedures runs.
 */
#include <havrel/ProcedureVersionCB.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <havrel/QexPLMXzuqTracesTools.h>
#include <qex/QexA5CsvRow.h>
#include <qex/QexA5Parser.h>
#include <qex/QexA5ParserResultsAccessor.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloSR.h>

namespace {

using Rows = std::vector<QexxZUQProcedures::Procedure>;

// The generated comparison goes through the fields in the order they are declared, so major must
// come first and patch last: 2.1.0 is above 2.0.9.
struct Version {
    int major = 0, minor = 0, patch = 0;
    auto operator<=>(const Version&) const = default;
};

// "%d%c%d%c%d": three numbers separated by any one character; false unless all five fields are read.
bool ReadVersion(const char* text, Version& version) {
    char separator1 = 0, separator2 = 0;
    // "3.12.4" gives 3, 12 and 4; "3.12" fills only three fields and fails. Text after the third
    // number is ignored. On failure the version may be partly filled and must not be used.
    return std::sscanf(text, "%d%c%d%c%d", &version.major, &separator1, &version.minor, &separator2,
                       &version.patch) == 5;
}

Version Current(const QexxZUQProcedures::Procedure& row) {
    return {row.Major, row.Minor, row.Patch};
}

// A server version serves a client version of the same major and minor level at the same or a later
// patch: patches add fixes only, a new minor level changes the procedure's contract.
bool IsCompatible(const Version& server, const Version& client) {
    // A server at 2.1.5 serves a client at 2.1.3, but not one at 2.1.7 or 2.2.0.
    return server.major == client.major && server.minor == client.minor && server.patch >= client.patch;
}

void TraceError(const char* text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("XZUQ", "Error", "ADP", text);
}

// The member list of the listing's first row, or false when the answer cannot be read as a listing.
bool ReadMembers(QexA5Parser& parser, QexUloArray<QexUnicodeString>& members) {
    QexA5ParserResultsAccessor rows(&parser);
    QexA5::CsvRow* raw = nullptr;
    if (rows.GetNextRow(raw) != S_OK || !raw)
        return false;
    QexUloSR<QexA5::CsvRow> row;
    row.Attach(raw);
    // A listing is a "package" row with exactly one value, and that value must be a list; anything
    // else counts as unreadable.
    if (row->GetTag().GetText() != "package" || row->GetValues().GetCount() != 1)
        return false;
    QexUloKeyString key;
    QexUloAny list;
    unsigned int flags = 0;
    if (FAILED(row->GetValues().GetEntry(1, key, list, flags)))
        return false;
    if (!list.IsList())
        return false;
    // Elements count from 1. One that cannot be read as text is skipped, so the result can be
    // shorter than the list, or empty, and still be a success.
    for (int i = 1; i <= list.GetSize(); ++i) {
        QexUloAny item;
        QexUnicodeString text;
        if (SUCCEEDED(list.GetElement(i, item)) && SUCCEEDED(item.GetString(text)))
            members.Append(text);
    }
    return true;
}

} // namespace

HRESULT ProcedureVersionCB::OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) {
    Rows rows = QexxZUQProcedures::_rowsOfPackage(_package);
    // Starting from 0.0.0 keeps a level of an earlier listing from surviving when the procedure is
    // no longer listed.
    for (QexxZUQProcedures::Procedure& row : rows)
        row.Major = row.Minor = row.Patch = 0;

    QexAsyncHttpRequestResult* result = iContext ? iContext->GetHttpResult() : nullptr;
    QexA5Parser* parser = result ? result->GetQexA5Parser() : nullptr;
    if (!parser) {
        QexxZUQProcedures::_publishLevels(rows);
        TraceError("ProcedureVersionCB::OnTaskCompleted - InitializeResultAccessor failed");
        QexPLMXzuqTracesTools::DumpConnectedProviders();
        return S_OK;
    }
    QexUloArray<QexUnicodeString> members;
    // The answer exists but the task failed or the listing is unreadable: the rows are published
    // at level zero and _result stays as it was.
    if (iContext->GetStatus() != 0 || iContext->GetOutcome() >= QexAsyncTaskContextBase_NG::kOutcomeFailed ||
        !ReadMembers(*parser, members)) {
        QexxZUQProcedures::_publishLevels(rows);
        return S_OK;
    }
    for (const QexUnicodeString& member : members)
        _applyMember(member, rows);
    _conclude(rows);
    return S_OK;
}

void ProcedureVersionCB::_applyMember(const QexUnicodeString& member, Rows& rows) {
    const std::string text = member.str().substr(0, 99);
    const std::size_t dot = text.find('.');
    // The first eight characters are the server's prefix; a member without a name after it is skipped.
    if (dot == std::string::npos || dot <= 8)
        return;
    // "ABCDEFGHSearch.2.1.5" has its first dot at 14, which gives the name "Search" and the
    // version text "2.1.5".
    const std::string name = text.substr(8, dot - 8);
    Version offered;
    if (!ReadVersion(text.c_str() + dot + 1, offered))
        return;
    // Recorded before the rows are searched, so procedures that no row asks for are known as
    // available too.
    QexxZUQProcedures::GetInstance().AddAvailableProcedure(
        QexxZUQProcedure(name.c_str(), offered.major, offered.minor, offered.patch));

    for (QexxZUQProcedures::Procedure& row : rows) {
        if (name != row.Name)
            continue;
        row.Offered = true;
        // The server may list a procedure several times in any order; a member that is not above
        // the level already held changes nothing. With 2.1.3 held, 2.1.2 is ignored.
        if (offered <= Current(row))
            return;
        const std::string versions = row.Versions;
        // Walks the comma-separated versions. For "2.1.3,1.4.0" (11 characters) the pieces end at
        // 5 and 11, and from becomes 6, then 12, which ends the loop. An empty text gives one
        // unreadable piece and no match.
        for (std::size_t from = 0; from <= versions.size();) {
            const bool first = from == 0;
            const std::size_t comma = std::min(versions.find(',', from), versions.size());
            Version client;
            const bool read = ReadVersion(versions.substr(from, comma - from).c_str(), client);
            from = comma + 1;
            if (!read)
                continue;
            if (first && offered > client) {
                row.Newer = true;
                return;
            }
            if (IsCompatible(offered, client)) {
                row.Major = offered.major;
                row.Minor = offered.minor;
                row.Patch = offered.patch;
                row.Compatible = true;
                return;
            }
        }
        return;
    }
}

void ProcedureVersionCB::_conclude(Rows& rows) {
    // A row that no member matched gets "0.0.0".
    for (QexxZUQProcedures::Procedure& row : rows)
        row.UsedVersion = QexUnicodeString::Format("%d.%d.%d", row.Major, row.Minor, row.Patch);
    // Published before the observer is called, so an observer that looks the levels up finds the
    // new ones.
    QexxZUQProcedures::_publishLevels(rows);
    const QexYKWProcedureCB observer = QexxZUQProcedures::GetObserver();
    for (const QexxZUQProcedures::Procedure& row : rows) {
        if (observer)
            observer(row.Name, row.Versions, row.Required, row.UsedVersion.c_str(), row.Compatible,
                     row.Newer);
        // Only the first missing required procedure raises the check and sets the failure; the
        // observer is still told about the rows after it. The failure is read through GetResult,
        // as OnTaskCompleted returns S_OK in any case.
        if (row.Required && !row.Compatible && SUCCEEDED(_result)) {
            const std::string message = std::string("Server does not propose adequate level for procedure ") +
                                        row.Name + " expected with level " + row.Versions;
            QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
            _result = E_FAIL;
        }
    }
}
