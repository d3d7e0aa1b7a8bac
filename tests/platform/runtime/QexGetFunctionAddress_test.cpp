/*
 * Checks how a library name and an entry name lead to a function cell. A look-up returns a shared
 * cell whose function is null on failure; entries registered in the process come before those
 * loaded from the library directory. That directory comes from SetLibraryDirectory, then from
 * QEX_LIBRARY_DIR, then from the place of the platform library. The fixture sets the directory and
 * zeroes the look-up counts before its cases, because the registry is shared by the whole process.
 * Functions found by type name go through a registration call of their own.
 */
#include <gtest/gtest.h>

#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexGetFunctionAddress.h>
#include <qex/QexTraceCapture.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kLibrary = "QexFunctionTestLibrary"; // tests/runtime/lib, built beside the tests
constexpr const char* kEntry = "QexFunctionTestEntry";

using EntryFn = int (*)();

// The cell stores an untyped word, so the cast must match the real signature, and the word must
// not be null.
int CallCell(const QexFunctionCell* cell) {
    return reinterpret_cast<EntryFn>(cell->function)();
}
// Returns 7 where the library's entry returns 42, so the result tells which of them was found.
int Replacement() {
    return 7;
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Changes the current directory for the life of the object.
class CurrentDirectory {
public:
    // The old directory is saved in the initialiser, before the body changes it.
    explicit CurrentDirectory(const std::string& dir) : _saved(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(_saved); }

private:
    std::filesystem::path _saved;
};

class QexGetFunctionAddressTest : public testing::Test {
protected:
    void SetUp() override {
        QexFunctionRegistry::SetLibraryDirectory(QEX_TEST_LIBRARY_DIR);
        QexFunctionRegistry::ResetCounts();
    }
    // Undoes the in-process entry and the directory setting, so that one case does not steer the
    // next.
    void TearDown() override {
        QexFunctionRegistry::Remove(kLibrary, kEntry);
        QexFunctionRegistry::SetLibraryDirectory("");
    }
};

TEST_F(QexGetFunctionAddressTest, FindsTheEntryOfALibraryInTheDirectory) {
    QexFunctionCell* cell = QexGetFunctionAddress(kLibrary, kEntry, 0, -1, 1, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->function, nullptr);
    EXPECT_EQ(CallCell(cell), 42);
    // The short form reaches the same cell and counts as a second look-up.
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry), cell);
    EXPECT_EQ(QexFunctionRegistry::LookupCount(kLibrary, kEntry), 2);
    QexFunctionRegistry::ResetCounts();
    EXPECT_EQ(QexFunctionRegistry::LookupCount(kLibrary, kEntry), 0);
}

TEST_F(QexGetFunctionAddressTest, MissingLibraryOrEntryGivesANullWord) {
    for (const auto& [library, entry] :
         {std::pair{kLibrary, "NoSuchEntry"}, std::pair{"QexNoSuchLibrary", kEntry}}) {
        SCOPED_TRACE(std::string(library) + " / " + entry);
        QexFunctionCell* cell = QexGetFunctionAddress(library, entry);
        // A failure is told by the null function and not by a null cell, so callers must test the
        // word inside.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->function, nullptr);
        EXPECT_EQ(QexFunctionRegistry::LookupCount(library, entry), 1);
    }
}

// The loader's reason reaches the trace: a user sees why a library did not load.
TEST_F(QexGetFunctionAddressTest, FailedLookUpsTraceTheLoadersReason) {
    const struct {
        const char* library;
        const char* entry;
        std::string line;
    } cases[] = {
        {kLibrary, "NoSuchEntry",
         std::string("no entry \"NoSuchEntry\" in library \"") + kLibrary + "\": " + QEX_TEST_LIBRARY_DIR +
             "/lib" + kLibrary + ".so: undefined symbol: NoSuchEntry"},
        {"QexNoSuchLibrary", kEntry,
         std::string("library \"QexNoSuchLibrary\" not loaded: ") + QEX_TEST_LIBRARY_DIR +
             "/libQexNoSuchLibrary.so: cannot open shared object file: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QexTraceCapture capture(false, {"QexGetFunctionAddress"});
        EXPECT_EQ(QexGetFunctionAddress(c.library, c.entry)->function, nullptr);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].channel, "QexGetFunctionAddress");
        EXPECT_EQ(capture.Lines()[0].text, c.line);
    }
}

TEST_F(QexGetFunctionAddressTest, InProcessEntriesComeFirst) {
    QexFunctionCell* cell = QexGetFunctionAddress(kLibrary, kEntry);
    QexFunctionRegistry::Register(kLibrary, kEntry, reinterpret_cast<void*>(&Replacement));
    // The address of the cell stays the same while its content changes from the library's function
    // to Replacement.
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry), cell);
    EXPECT_EQ(CallCell(cell), 7);
    // Hiding differs from removing: it masks the library's entry too, while Remove lets the next
    // look-up fall back to the library and its 42.
    QexFunctionRegistry::Hide(kLibrary, kEntry);
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry)->function, nullptr);
    QexFunctionRegistry::Remove(kLibrary, kEntry);
    EXPECT_EQ(CallCell(QexGetFunctionAddress(kLibrary, kEntry)), 42);
    // A registered entry needs no library at all.
    QexFunctionRegistry::Register("QexOnlyInProcess", "Entry", reinterpret_cast<void*>(&Replacement));
    EXPECT_EQ(CallCell(QexGetFunctionAddress("QexOnlyInProcess", "Entry")), 7);
    QexFunctionRegistry::Remove("QexOnlyInProcess", "Entry");
}

TEST_F(QexGetFunctionAddressTest, LibraryNamesThatAreNotPlainNamesAreRefused) {
    const std::string absolute = std::string(QEX_TEST_LIBRARY_DIR) + "/lib" + kLibrary + ".so";
    // Climbs out of the directory and back in by its own name; a directory ending in "lib" gives
    // "../lib/QexFunctionTestLibrary".
    const std::string relative =
        std::string("../") + std::filesystem::path(QEX_TEST_LIBRARY_DIR).filename().string() + "/" + kLibrary;
    // Two dots are refused even inside a name, as in "x..y", and so are both kinds of slash.
    for (const std::string& name : {absolute, relative, std::string("a/b"), std::string(".."),
                                    std::string("x..y"), std::string("x\\y"), std::string()}) {
        SCOPED_TRACE(name);
        QexTraceCapture capture(false);
        QexFunctionCell* cell = QexGetFunctionAddress(name.c_str(), kEntry);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->function, nullptr);
        ASSERT_EQ(capture.Abends().size(), 1u);
        EXPECT_EQ(capture.Abends()[0], "QexGetFunctionAddress: refused library name \"" + name + "\"");
    }
    // A null library or entry name also yields a cell, with a null function.
    EXPECT_EQ(QexGetFunctionAddress(nullptr, kEntry)->function, nullptr);
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, nullptr)->function, nullptr);
}

TEST_F(QexGetFunctionAddressTest, NeverLoadsFromTheCurrentDirectory) {
    // The library lies in the current directory, but the configured directory does not hold it.
    CurrentDirectory here(QEX_TEST_LIBRARY_DIR);
    // Resolved to an absolute path, since a relative directory is refused and would give null for
    // another reason.
    QexFunctionRegistry::SetLibraryDirectory(RealPath(testing::TempDir()));
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry)->function, nullptr);

    // A relative directory would name the current one: it is refused.
    QexFunctionRegistry::SetLibraryDirectory(".");
    QexTraceCapture capture(false);
    // The current directory holds the library, so following "." would have found it; null shows
    // the refusal.
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry)->function, nullptr);
    ASSERT_EQ(capture.Abends().size(), 1u);
    EXPECT_EQ(capture.Abends()[0],
              "QexGetFunctionAddress: the library directory \".\" is not an absolute path; "
              "\"QexFunctionTestLibrary\" is not loaded");
}

TEST_F(QexGetFunctionAddressTest, DefaultDirectoryIsThatOfThePlatformLibrary) {
    QexFunctionRegistry::SetLibraryDirectory("");
    // Works only before the first read of the variable; after it, the check below sees the value
    // already fixed and skips the case.
    QexEnvOverride::Unset("QEX_LIBRARY_DIR");
    if (QexGetEnv("QEX_LIBRARY_DIR"))
        GTEST_SKIP() << "QEX_LIBRARY_DIR is set in this process";
    // The reported directory has its links resolved, so the expected one is resolved too.
    EXPECT_EQ(QexFunctionRegistry::LibraryDirectory(), RealPath(QEX_PLATFORM_LIBRARY_DIR));
}

TEST_F(QexGetFunctionAddressTest, VariableNamesTheDirectory) {
    QexFunctionRegistry::SetLibraryDirectory("");
    // Set fails if the variable was read earlier in this process, and then the case cannot be
    // arranged.
    if (!QexEnvOverride::Set("QEX_LIBRARY_DIR", QEX_TEST_LIBRARY_DIR))
        GTEST_SKIP() << "needs a process of its own (QEX_LIBRARY_DIR already read)";
    EXPECT_EQ(QexFunctionRegistry::LibraryDirectory(), QEX_TEST_LIBRARY_DIR);
    EXPECT_EQ(CallCell(QexGetFunctionAddress(kLibrary, kEntry)), 42);
    // The test hook still wins over the variable.
    QexFunctionRegistry::SetLibraryDirectory(RealPath(testing::TempDir()));
    // The temporary directory does not hold the library, so null shows that the variable was not
    // used.
    EXPECT_EQ(QexGetFunctionAddress(kLibrary, kEntry)->function, nullptr);
}

TEST_F(QexGetFunctionAddressTest, ConcurrentLookUpsShareOneCell) {
    constexpr int kThreads = 8;
    std::vector<QexFunctionCell*> cells(kThreads, nullptr);
    std::vector<std::thread> threads;
    // Each thread fills its own slot, and the slots are read after the joins, so no lock is
    // needed.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&cells, i] { cells[i] = QexGetFunctionAddress(kLibrary, kEntry); });
    for (auto& t : threads)
        t.join();
    // A set drops repeats, so size 1 means that the 8 look-ups returned one address.
    EXPECT_EQ(std::set<QexFunctionCell*>(cells.begin(), cells.end()).size(), 1u);
    EXPECT_EQ(CallCell(cells[0]), 42);
    // SetUp zeroed the counts, so 8 concurrent calls must give exactly 8; a lost increment would
    // show.
    EXPECT_EQ(QexFunctionRegistry::LookupCount(kLibrary, kEntry), kThreads);
}

TEST(QexSysFuncGetFunction, FindsTheFunctionOnlyUnderItsRegisteredTypeName) {
    QexFunctionRegistry::RegisterFunction("CreateRecordReadFromDataSource", "CreateRRFunctionType",
                                          reinterpret_cast<void*>(&Replacement));
    struct Case {
        const char* name;
        const char* type;
        bool found;
    };
    // The type name is part of the key: the right name with another type, or with null, finds
    // nothing.
    const Case cases[] = {
        {"CreateRecordReadFromDataSource", "CreateRRFunctionType", true},
        {"CreateRecordReadFromDataSource", "OtherFunctionType", false},
        {"CreateRecordReadFromDataSource", nullptr, false},
        {"Unknown", "CreateRRFunctionType", false},
        {nullptr, "CreateRRFunctionType", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QexSysFuncGetFunction(c.name, c.type) != nullptr, c.found)
            << (c.name ? c.name : "(null)") << " / " << (c.type ? c.type : "(null)");
    EXPECT_EQ(reinterpret_cast<EntryFn>(
                  QexSysFuncGetFunction("CreateRecordReadFromDataSource", "CreateRRFunctionType"))(),
              7);
    // Registering null withdraws the function, so it does not stay behind for later cases.
    QexFunctionRegistry::RegisterFunction("CreateRecordReadFromDataSource", "CreateRRFunctionType", nullptr);
    EXPECT_EQ(QexSysFuncGetFunction("CreateRecordReadFromDataSource", "CreateRRFunctionType"), nullptr);
}

TEST_F(QexGetFunctionAddressTest, InfrastructureLibraryNumberNamesItsLogicalLibrary) {
    constexpr const char* kInfraEntry = "GetPLMDumpAndTransmitExpandHandlerTools";
    // Registered under the logical library name and then looked up by number 9, which shows that
    // the number leads to that name.
    QexFunctionRegistry::Register("QexPLMInfraDumpTools", kInfraEntry, reinterpret_cast<void*>(&Replacement));
    EXPECT_EQ(CallCell(QexPLMInfraGetFunctionAddress(9, kInfraEntry)), 7);
    EXPECT_EQ(QexPLMInfraGetFunctionAddress(9, kInfraEntry),
              QexGetFunctionAddress("QexPLMInfraDumpTools", kInfraEntry));
    // Number 8 does not lead to that library, so the same entry name is not found.
    EXPECT_EQ(QexPLMInfraGetFunctionAddress(8, kInfraEntry)->function, nullptr);
    QexFunctionRegistry::Remove("QexPLMInfraDumpTools", kInfraEntry);
    // Not registered and no such library in the directory.
    EXPECT_EQ(QexPLMInfraGetFunctionAddress(9, kInfraEntry)->function, nullptr);
}

} // namespace
