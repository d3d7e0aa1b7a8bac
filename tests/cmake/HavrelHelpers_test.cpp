// Headers are linked flat by name into one include root per prefix: two headers of one name anywhere in
// the tree, whichever folders they sit in, must stop the configuration instead of re-pointing the name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string output;
};

class HavrelFlatHeaders : public testing::Test {
protected:
    // mkdtemp replaces the XXXXXX inside the string it is given, so root is taken from name after
    // the call.
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "havrel-helpers-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root = name;
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates a minimal header under src, along with its folders; the path decides the name and
    // folder that the helper sees.
    void Header(const std::string& path) {
        fs::create_directories((root / "src" / path).parent_path());
        std::ofstream(root / "src" / path) << "#pragma once\n";
    }

    // A project whose folders each link their headers under one prefix, as platform/ and src/ do.
    Outcome Configure(const std::vector<std::string>& folders) {
        std::ofstream project(root / "src" / "CMakeLists.txt");
        // The project enables no language, so configuring needs no compiler and runs just the
        // helper under test.
        project << "cmake_minimum_required(VERSION 3.25)\nproject(Flat NONE)\n"
                << "set(HAVREL_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)\n"
                << "set(HAVREL_TESTING_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include-testing)\n"
                << "include(" << HAVREL_HELPERS << ")\n";
        for (const std::string& folder : folders)
            project << "havrel_flat_headers(qex ${CMAKE_CURRENT_SOURCE_DIR}/" << folder << " h)\n";
        // Closing writes out the buffered text; CMake would otherwise read an incomplete
        // CMakeLists.txt.
        project.close();
        // Error output is merged into the pipe, since the tests search it for CMake's message.
        const std::string command = std::string(HAVREL_CMAKE) + " -S " + (root / "src").string() + " -B " +
                                    (root / "build").string() + " 2>&1";
        // The status -1 stays when the pipe cannot be opened, so that case does not look like a
        // successful run.
        Outcome run{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        // pclose gives a wait status and not a plain exit code, so compare it with 0 alone.
        run.status = pclose(pipe);
        return run;
    }

    fs::path root;
};

TEST_F(HavrelFlatHeaders, TwoHeadersOfOneNameInDifferentFoldersStopTheConfiguration) {
    Header("runtime/QexEnv.h");
    Header("collections/QexEnv.h");
    const Outcome run = Configure({"runtime", "collections"});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Two public headers are named <qex/QexEnv.h>"), std::string::npos)
        << run.output;
    // The folder listed first keeps the name: the link still points to the runtime header after
    // the clash.
    EXPECT_EQ(fs::read_symlink(root / "build" / "include" / "qex" / "QexEnv.h"),
              root / "src" / "runtime" / "QexEnv.h");
}

TEST_F(HavrelFlatHeaders, TestingHeadersShareTheNamesOfTheirPrefix) {
    Header("runtime/QexEnv.h");
    Header("system/testing/QexEnv.h");
    // The clash counts even though one header is a testing one, and those are linked under a
    // separate include root.
    EXPECT_NE(Configure({"runtime", "system"}).status, 0);
}

TEST_F(HavrelFlatHeaders, DistinctNamesLinkIntoTheirRoots) {
    Header("runtime/QexEnv.h");
    Header("runtime/testing/QexEnvOverride.h");
    Header("collections/QexUloAny.h");
    const Outcome run = Configure({"runtime", "collections"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_symlink(root / "build" / "include" / "qex" / "QexUloAny.h"));
    EXPECT_TRUE(fs::is_symlink(root / "build" / "include-testing" / "qex" / "QexEnvOverride.h"));
    // A testing header must be absent from the public root, so that code without the testing root
    // cannot include it.
    EXPECT_FALSE(fs::exists(root / "build" / "include" / "qex" / "QexEnvOverride.h"));
}

} // namespace
