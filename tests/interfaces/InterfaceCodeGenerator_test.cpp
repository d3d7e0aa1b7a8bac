// The catalogue generator: its refusals, tried on small catalogues (tests/data/interfaces/), and its
// headers, written into the include root where the tree's own headers are linked by name: a name that
// both use must never be written through the link into the tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns the whole file as one string. A path that cannot be opened gives an empty string and no
// error, so a search for expected text then fails in the calling test.
std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The status is the wait status from pclose, not the bare exit code: on Linux an exit code of 1
// shows up as 256. Compare it with 0 only. It stays -1 if the command could not be started.
struct Outcome {
    int status;
    std::string output;
};

// Runs the real generator script as a child process with its outputs directed below root. The
// script always comes from the library's catalogue directory, while the catalogue argument chooses
// the data it reads. An empty extra makes it write files; "--list" makes it list them.
Outcome Generate(const fs::path& root, const std::string& extra,
                 const std::string& catalogue = HAVREL_INTERFACE_CATALOGUE) {
    std::string command = std::string(HAVREL_PYTHON) + " " + HAVREL_INTERFACE_CATALOGUE + "/generate.py";
    command += " --catalogue " + catalogue;
    command += " --include-root " + (root / "include").string();
    command += " --source-dir " + (root / "gen").string();
    command += " --testing-dir " + (root / "gen" / "testing").string();
    command += " --testing-include-root " + (root / "include-testing").string();
    // Error output joins standard output, since the pipe carries only the latter and the tests
    // search this text for the refusal messages.
    command += " " + extra + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    // Takes at most 511 characters at a time; a longer line arrives in pieces that the appending
    // joins again. Reading to the end before pclose keeps the child from blocking on a full pipe.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

// Gives each test its own temporary root, so links and headers planted by one test cannot affect
// the next.
class InterfaceCodeGenerator : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "havrel-generator-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer and why root is set only afterwards.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root = name;
        // Made in advance because tests plant links and headers here before the generator first
        // runs.
        fs::create_directories(root / "include" / "havrel");
        fs::create_directories(root / "tree");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the platform headers
    // that some tests link in stay untouched.
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    // A name the catalogue generates.
    fs::path Generated() const { return root / "include" / "havrel" / "QexIPLMError.h"; }
};

std::string SmallCatalogue(const char* name) {
    return std::string(HAVREL_TEST_DATA_DIR) + "/interfaces/" + name;
}

TEST_F(InterfaceCodeGenerator, RefusesACatalogueThatDoesNotHoldTogether) {
    const struct {
        const char* catalogue;
        const char* problem;
    } cases[] = {
        {"duplicate-identifier", "small.cat:6: QexISmallSecond shares its identifier with QexISmallFirst"},
        {"position-gap", "small.cat:9: position 19, 18 expected"},
        {"unknown-type", "small.cat:9: unknown type QexUnknownKind"},
        // The counts are the catalogue's own data: a table may expect them.
        {"count-mismatch", "2 interfaces, 3 expected"},
        {"module-interfaces", "table.cat:3: a separate module holds bindings only: interfaces main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue);
        // Listing is enough to bring out each refusal, so none of these cases needs files to be
        // written.
        const Outcome run = Generate(root, "--list", SmallCatalogue(c.catalogue));
        EXPECT_NE(run.status, 0);
        // A substring search, so the message may carry a longer path in front; the printed output
        // helps when the wording has changed.
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
    }
}

TEST_F(InterfaceCodeGenerator, WritesASmallCatalogueThatExpectsNoCounts) {
    // Makes the platform's headers reachable as <qex/...> under the include root, next to the
    // generated <havrel/...> ones.
    fs::create_directory_symlink(HAVREL_PLATFORM_HEADERS, root / "include" / "qex");
    const Outcome run = Generate(root, "", SmallCatalogue("small"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string second = Read(root / "include" / "havrel" / "QexISmallSecond.h");
    EXPECT_NE(second.find("class HAVREL_API QexISmallSecond : public QexISmallFirst"), std::string::npos);
    EXPECT_NE(second.find("virtual HRESULT SetCount(int iCount) = 0;"), std::string::npos);
    // Testing headers go to an include root of their own, apart from the headers in include.
    EXPECT_TRUE(fs::exists(root / "include-testing" / "havrel" / "QexISmallSecondNotImpl.h"));
    // The trailing number is the table position: the null entry is 0, so the second interface is
    // entry 2.
    EXPECT_NE(
        Read(root / "gen" / "HavrelRegistrationTable.cpp").find("&HavrelRegister_QexISmallSecond, // 2"),
        std::string::npos);
}

// Bindings after "module <name>" are registered by that module's own table, not the library's.
TEST_F(InterfaceCodeGenerator, RegistersASeparateModulesBindingsThroughItsOwnTable) {
    fs::create_directory_symlink(HAVREL_PLATFORM_HEADERS, root / "include" / "qex");
    std::ofstream(root / "include" / "havrel" / "QexSmallImpl.h") << "#pragma once\n";
    const Outcome run = Generate(root, "", SmallCatalogue("separate-module"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string registration = "&HavrelRegister_TIEQexISmallFirstQexSmallImpl,";
    // The registration must be missing from the library's table and present in the module's own;
    // in both it would be registered twice.
    EXPECT_EQ(Read(root / "gen" / "HavrelRegistrationTable.cpp").find(registration), std::string::npos);
    const std::string own = Read(root / "gen" / "HavrelRegistrationTable_extra.cpp");
    EXPECT_NE(own.find(registration), std::string::npos);
    EXPECT_NE(own.find("QexOMModule* HavrelExtraOMModule()"), std::string::npos);
    EXPECT_NE(Read(root / "gen" / "Binding_CreateTIEQexISmallFirstQexSmallImpl.cpp")
                  .find("return HavrelExtraOMModule();"),
              std::string::npos);
}

TEST_F(InterfaceCodeGenerator, RefusesANameThatATreeHeaderAlsoUses) {
    const fs::path tree = root / "tree" / "QexIPLMError.h";
    const std::string own = "// the tree's own header\n";
    std::ofstream(tree) << own;
    // Puts a live link to a tree header exactly where the generator would write its own file of
    // that name.
    fs::create_symlink(tree, Generated());
    // At configure time (listing) and at build time (writing) alike.
    for (const char* mode : {"--list", ""}) {
        SCOPED_TRACE(*mode ? mode : "writing");
        const Outcome run = Generate(root, mode);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("QexIPLMError.h"), std::string::npos) << run.output;
        // Opening the link for writing would change the tree's file, and replacing the link would
        // hide that file. The content check covers the first case, the link check the second.
        EXPECT_EQ(Read(tree), own);
        EXPECT_TRUE(fs::is_symlink(Generated()));
    }
}

TEST_F(InterfaceCodeGenerator, ReplacesALinkLeftByARemovedTreeHeader) {
    // The target is never created, so the link dangles. Unlike a live link, it stands for no
    // existing tree header, and the generator may put its own file in its place.
    fs::create_symlink(root / "tree" / "Removed.h", Generated());
    const Outcome run = Generate(root, "");
    ASSERT_EQ(run.status, 0) << run.output;
    // is_symlink looks at the entry itself, so this shows that a regular file took the link's
    // place.
    EXPECT_FALSE(fs::is_symlink(Generated()));
    EXPECT_NE(Read(Generated()).find("class HAVREL_API QexIPLMError"), std::string::npos);
}

// A header that includes the header of a type that does not exist yet is generated but marked, so that
// it is neither installed nor compiled on its own; once the type's header exists it is listed plainly.
TEST_F(InterfaceCodeGenerator, MarksAHeaderWaitingForAMissingTypeUntilTheTypeExists) {
    fs::create_directory_symlink(HAVREL_PLATFORM_HEADERS, root / "include" / "qex");
    const std::string waiting = (root / "include" / "havrel" / "QexIPLMFunction.h").string();
    Outcome run = Generate(root, "--list");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(waiting + " waiting <havrel/AttrTypes.h>"), std::string::npos) << run.output;

    // Both headers are supplied before the second run, although the check above names only the
    // first as awaited.
    for (const char* name : {"AttrTypes.h", "QexPLMUloAttr.h"})
        std::ofstream(root / "include" / "havrel" / name) << "#pragma once\n";
    run = Generate(root, "--list");
    ASSERT_EQ(run.status, 0) << run.output;
    // The line break directly after the path is what makes this a plain entry; a marked one
    // continues with " waiting". The next check rules out a marked entry for the same header.
    EXPECT_NE(run.output.find(waiting + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(waiting + " waiting"), std::string::npos) << run.output;
}

} // namespace
