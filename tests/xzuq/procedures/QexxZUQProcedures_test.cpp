/*
 * Pins the procedure catalogue as it stands before any server has been asked. The expected table
 * repeats every row in type order, and the first test compares it with the catalogue field by
 * field and through the name and version lookups. The later tests cover the separate list of
 * available procedures, which callers fill through AddAvailableProcedure, and the installation of
 * the observer callback. Adding, removing or reordering a procedure type means changing kRows in
 * the same way.
 */
#include <havrel/QexxZUQProcedures.h>

#include <string>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>

namespace {

// One expected catalogue row. The version is held both as text and as numbers so that the two
// GetUsedVersion overloads are checked independently.
struct Row {
    const char* name;
    const char* versions;
    bool required;
    const char* package;
    int major, minor, patch;
};

// The catalogue, row t for type t.
const Row kRows[] = {
    {"add_set", "2.1.0", true, "iVYRProcedures", 2, 1, 0},
    {"delete_set", "2.0.0", true, "iVYRProcedures", 2, 0, 0},
    {"expand_bus", "2.2.0", true, "iVYRProcedures", 2, 2, 0},
    {"expand_bus_config", "2.2.1", true, "iVYRProcedures", 2, 2, 1},
    {"expand_bus_set", "2.2.1", true, "iVYRProcedures", 2, 2, 1},
    {"expand_bus_set_config", "2.2.2", true, "iVYRProcedures", 2, 2, 2},
    {"get_checkin_fileref", "1.0.0", true, "iVYRProcedures", 1, 0, 0},
    {"get_checkout_ticket", "2.1.0", true, "iVYRProcedures", 2, 1, 0},
    {"listPolicyStates", "1.0.0", true, "iVYRProcedures", 1, 0, 0},
    {"print_pack", "2.0.0", true, "iVYRProcedures", 2, 0, 0},
    {"query_bus", "2.3.0", true, "iVYRProcedures", 2, 3, 0},
    {"query_bus_set", "2.2.0", true, "iVYRProcedures", 2, 2, 0},
    {"query_bus_set_sr", "2.2.0", true, "iVYRProcedures", 2, 2, 0},
    {"query_connection", "2.2.1", true, "iVYRProcedures", 2, 2, 1},
    {"query_connection_set", "2.2.0", true, "iVYRProcedures", 2, 2, 0},
    {"query_connection_set_sr", "2.2.0", true, "iVYRProcedures", 2, 2, 0},
    {"query_flattablerow", "1.0.1", true, "iVYRProcedures", 1, 0, 1},
    {"query_path", "2.2.1", true, "iVYRProcedures", 2, 2, 1},
    {"query_path_set", "2.3.0", true, "iVYRProcedures", 2, 3, 0},
    {"metadata_version", "1.0.0", true, "iVYRProcedures", 1, 0, 0},
    {"unknown_procedure", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"init_repo", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"checkout", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"checkin", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"commit", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"branch", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"query_contentid", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"LoadSession", "1.0.0", false, "iVYRProcedures", 1, 0, 0},
    {"vc_query_bus", "2.0.0", false, "iVYRProcedures", 2, 0, 0},
    {"vc_expand_bus", "2.0.0", false, "iVYRProcedures", 2, 0, 0},
    {"getOOTBProcedures", "1.0.0", true, "UDOProcedures", 1, 0, 0},
};

using P = QexxZUQProcedures;

TEST(QexxZUQProcedures, HoldsTheThirtyOneRowsWithTheirFirstVersionInUse) {
    // Stops the build when the enumeration and the expected table differ in length, before the
    // loop could index past the end of kRows.
    static_assert(std::size(kRows) == P::ProcedureCount);
    for (int t = 0; t < P::ProcedureCount; ++t) {
        const auto type = static_cast<P::ProcedureType>(t);
        const Row& want = kRows[t];
        const P::Procedure& row = P::GetProcedure(type);
        // The row's own type must equal its index, because the lookup by type relies on the table
        // being in enumeration order.
        EXPECT_EQ(row.Type, type);
        EXPECT_STREQ(row.Name, want.name);
        EXPECT_STREQ(row.Versions, want.versions);
        EXPECT_EQ(row.Required, want.required) << want.name;
        EXPECT_STREQ(row.Package, want.package);
        // These three flags describe a server's offer, so all of them are false until a check has
        // run.
        EXPECT_FALSE(row.Offered || row.Compatible || row.Newer);
        EXPECT_EQ(P::ToString(type), want.name);
        // Before a check the used version is simply the version text of the row.
        EXPECT_EQ(P::GetUsedVersion(type), want.versions);
        // The -1 values occur in no row, so an output the call leaves unwritten is noticed.
        int major = -1, minor = -1, patch = -1;
        P::GetUsedVersion(type, major, minor, patch);
        EXPECT_EQ(major, want.major);
        EXPECT_EQ(minor, want.minor);
        EXPECT_EQ(patch, want.patch);
        P::ProcedureType found{};
        // Looking the name up must lead back to the same type, which also requires every name in
        // the table to be unique.
        EXPECT_EQ(P::FromString(want.name, found), S_OK);
        EXPECT_EQ(found, type);
    }
}

TEST(QexxZUQProcedures, FindsNamesExactly) {
    P::ProcedureType type = P::add_set;
    EXPECT_EQ(P::FromString("query_flattablerow", type), S_OK);
    EXPECT_EQ(type, P::query_flattablerow);
    // The lookup respects case and does not trim: query_bus with a trailing space is a different
    // name.
    for (const char* absent : {"QUERY_BUS", "query_bus ", "", "nothing"})
        EXPECT_EQ(P::FromString(absent, type), E_FAIL) << absent;
    EXPECT_EQ(P::FromString(nullptr, type), E_FAIL);
    // Failed lookups leave the output alone, so it still holds the type from the successful call
    // above.
    EXPECT_EQ(type, P::query_flattablerow);
}

TEST(QexxZUQProcedures, VersionLevelIsUnknownBeforeAnyCheck) {
    // E_FAIL means that nothing has been checked yet, even though the table's own 2.3.0 would
    // satisfy level 2.0.0.
    EXPECT_EQ(P::IsProcedureVersionGE(P::query_bus, 2, 0, 0), E_FAIL);
}

TEST(QexxZUQProcedures, OfferedProceduresAreFoundByNameAndByVersion) {
    P& catalogue = P::GetInstance();
    EXPECT_EQ(&catalogue, &P::GetInstance());
    EXPECT_FALSE(catalogue.IsProcedureAvailable(QexUnicodeString("offered_one")));
    // The versioned overload has three outcomes: E_FAIL when the name is absent, S_OK when that
    // exact version was added, and S_FALSE when the name is there without that version.
    EXPECT_EQ(catalogue.IsProcedureAvailable(QexxZUQProcedure("offered_one", 1, 0, 0)), E_FAIL);

    // The name offered_one is not in the catalogue table; the available list accepts names the
    // table does not know.
    catalogue.AddAvailableProcedure(QexxZUQProcedure("offered_one", 1, 2, 0));
    catalogue.AddAvailableProcedure(QexxZUQProcedure("offered_one", 1, 3, 0));
    EXPECT_TRUE(catalogue.IsProcedureAvailable(QexUnicodeString("offered_one")));
    EXPECT_EQ(catalogue.IsProcedureAvailable(QexxZUQProcedure("offered_one", 1, 3, 0)), S_OK);
    EXPECT_EQ(catalogue.IsProcedureAvailable(QexxZUQProcedure("offered_one", 1, 4, 0)), S_FALSE);

    // The map is keyed by name, and each entry is a set of versions, so the two additions share
    // one entry of size 2.
    P::ProcedureMap copy;
    EXPECT_EQ(catalogue.GetAvailableProcedures(copy), S_OK);
    ASSERT_NE(copy.Find(QexUnicodeString("offered_one")), nullptr);
    EXPECT_EQ(copy.Find(QexUnicodeString("offered_one"))->Size(), 2);
}

int ObserverCalls = 0;
// Serves only as an address to install and compare; the test never triggers a call.
int Observer(const char*, const char*, unsigned char, const char*, unsigned char, unsigned char) {
    return ++ObserverCalls;
}

TEST(QexxZUQProcedures, ObserverIsInstalledAndRemoved) {
    EXPECT_EQ(P::GetObserver(), nullptr);
    SetYKWProcedureCB(&Observer);
    EXPECT_EQ(P::GetObserver(), &Observer);
    SetYKWProcedureCB(nullptr);
    EXPECT_EQ(P::GetObserver(), nullptr);
}

TEST(QexxZUQProceduresDeathTest, TypeOutsideTheTableStops) {
    // Types run from 0 to 30, so 31 is the first value past the table. The process must end there
    // instead of reading beyond the last row.
    EXPECT_DEATH(P::GetProcedure(static_cast<P::ProcedureType>(31)), "");
}

} // namespace
