/*
 * Checks the timing files that the chrono singleton leaves behind, and the plain-number form of a
 * time. A chrono case gives its settings and makes its marks inside EXPECT_EXIT, ends that child
 * with std::exit, and then compares the files found in the shared directory. Settings must come
 * before the first use of QexPLMChronoExecution::s() in a child. Nothing set there reaches the
 * parent, so two children of one case can use different settings. The time cases at the end need
 * neither the directory nor a child.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <havrel/QexPLMChronoExecution.h>
#include <havrel/QexPLMTimeTools.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexUloManualClock.h>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The braces select the vector's range constructor, which turns each literal into a QexString.
std::vector<QexString> Names(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

// The timing files are written when the process ends: each case measures in a child process (a fresh
// run of this program, which inherits the directory through the environment) and the parent reads what
// it left.
constexpr const char* kDirVariable = "HAVREL_CHRONO_TEST_DIR";

// Gives parent and child the same directory. The process that finds no variable creates the
// directory and removes it; one that finds the variable set just uses it, so a child never wipes
// what its parent prepared.
class ChronoFiles : public testing::Test {
protected:
    void SetUp() override {
        // With this style the child runs the case again from SetUp up to its EXPECT_EXIT instead
        // of continuing from a forked copy, so the singleton there starts unused.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* inherited = std::getenv(kDirVariable)) {
            _dir = inherited;
            return;
        }
        // The process id keeps simultaneous runs apart; remove_all clears what an earlier process
        // with the same id may have left.
        _dir = fs::temp_directory_path() / ("havrel-chrono-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Has to happen before the first EXPECT_EXIT, because the child receives the environment
        // as it is when it starts.
        setenv(kDirVariable, _dir.c_str(), 1);
        _owner = true;
    }
    void TearDown() override {
        // Clearing the variable matters as much as removing the directory: if it stayed set, the
        // next case in this process would take the inherited branch of SetUp and work in a
        // directory that is gone.
        if (_owner) {
            fs::remove_all(_dir);
            unsetenv(kDirVariable);
        }
    }

    // Lists entry names without their path, not descending into subdirectories; a link appears
    // under its own name. A missing directory gives an empty set, where directory_iterator would
    // throw.
    std::set<std::string> Files(const fs::path& dir) const {
        std::set<std::string> names;
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                names.insert(e.path().filename().string());
        return names;
    }
    // A file that cannot be opened gives an empty text, on which the parse in Read throws and so
    // fails the case.
    static std::string Text(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static Json Read(const fs::path& file) { return Json::parse(Text(file)); }
    // Exit code 3 differs from the 0 and 1 of the cases, so a refused setting shows up as itself.
    // A null value stands for an absent setting.
    static void Give(const char* name, const char* value) {
        if (!QexEnvOverride::Set(name, value))
            std::exit(3);
    }

    fs::path _dir;
    // Set last in SetUp, once the directory and the variable are both in place.
    bool _owner = false;
};

// One expected mark. Json is ordered_json, which compares objects with their keys in sequence, so
// the order of these three keys is part of the check.
Json Mark(const char* label, int fromFirst, int fromLast) {
    return Json{{"Function Name", label}, {"From first", fromFirst}, {"From last", fromLast}};
}

TEST_F(ChronoFiles, OneFilePerChronoWithEveryClosedMeasurement) {
    // The parent does not create "out": finding files in it shows that the child made the
    // directory.
    const std::string repo = (_dir / "out").string();
    // std::exit runs exit handlers and static destructors but does not destroy locals, so the
    // manual clock is still in place while the files are written.
    EXPECT_EXIT(
        {
            Give("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", (repo + "/").c_str());
            QexUloManualClock clock(1000);
            QexPLMChronoExecution& c = QexPLMChronoExecution::s();
            c.AddTime("Open", Names({"Load", "Both"}));
            clock.Advance(5);
            c.AddTime("Read", Names({"Load"}));
            clock.Advance(7);
            const HRESULT first = c.StopChrono("Close", Names({"Load"}));
            const HRESULT again = c.StopChrono("Again", Names({"Load"}));
            c.AddTime("Open2", Names({"Load"}));
            clock.Advance(3);
            const HRESULT second = c.StopChrono("Close2", Names({"Load"}));
            c.AddTime("Pending", Names({"Open"}));
            std::exit(first == S_OK && again == S_OK && second == S_OK ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    const fs::path out = _dir / "out";
    // "Open" is here because the last AddTime names a chrono so; the label "Open" of the first
    // mark makes no file.
    EXPECT_EQ(Files(out), (std::set<std::string>{"Both.time", "Load.time", "Open.time"}));
    // The clock starts at 1000: Open at 1000, Read at 1005, Close at 1012. Close is therefore 12
    // from the first mark and 7 from the last. "Again" finds nothing running and leaves no trace.
    // Open2 at 1012 begins a second block, and Close2 at 1015 is 3 from both.
    const Json expected =
        Json::array({Json{{"Load.0", Json::array({"New Chrono", Json{{"Function Name", "Open"}}, "time.0",
                                                  Mark("Read", 5, 5), "time.1", Mark("Close", 12, 7)})}},
                     Json{{"Load.1", Json::array({"New Chrono", Json{{"Function Name", "Open2"}}, "time.0",
                                                  Mark("Close2", 3, 3)})}}});
    EXPECT_EQ(Read(out / "Load.time"), expected);
    // The printed array, then one newline.
    const std::string text = Text(out / "Load.time");
    EXPECT_TRUE(text.ends_with("]\n")) << text;
    // Marked and never stopped: an empty array.
    EXPECT_EQ(Read(out / "Both.time"), Json::array());
    EXPECT_EQ(Read(out / "Open.time"), Json::array());
}

// With both switches present and no explicit repository, the directory is built from the output
// root, the separator and the log name.
TEST_F(ChronoFiles, DirectoryFromTheTestHarnessSettings) {
    const std::string root = _dir.string();
    EXPECT_EXIT(
        {
            Give("KIP_YKW_IN", "");
            Give("PLM_ACTIVE_PERFO_TIME", "");
            Give("KIP_YKW_OUT", root.c_str());
            Give("KIP_YKW_SLASH", "/");
            Give("YKW_LOG_NAME", "run");
            QexPLMChronoExecution::s().AddTime("a", Names({"../escape"}));
            QexPLMChronoExecution::s().StopChrono("b", Names({"../escape"}));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // The directory is made; separators and ".." of the chrono name stay out of the path.
    EXPECT_EQ(Files(_dir), (std::set<std::string>{"run"}));
    EXPECT_EQ(Files(_dir / "run"), (std::set<std::string>{"__escape.time"}));
    // Just the file name is altered; the key inside keeps the chrono name as it was given.
    EXPECT_EQ(Read(_dir / "run" / "__escape.time")[0].begin().key(), "../escape.0");
}

// Without a separator setting the files still go inside their directory, joined with "/".
TEST_F(ChronoFiles, FilesGoInsideADirectoryGivenWithoutSeparator) {
    const std::string repo = (_dir / "joined").string();
    const std::string root = _dir.string();
    EXPECT_EXIT(
        {
            Give("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", repo.c_str());
            QexPLMChronoExecution::s().AddTime("a", Names({"Load"}));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Files(_dir / "joined"), (std::set<std::string>{"Load.time"}));
    // This second child starts without the repository setting of the first, so the directory comes
    // from the output root and log name, again with no separator given.
    EXPECT_EXIT(
        {
            Give("KIP_YKW_IN", "");
            Give("PLM_ACTIVE_PERFO_TIME", "");
            Give("KIP_YKW_OUT", root.c_str());
            Give("YKW_LOG_NAME", "run");
            QexPLMChronoExecution::s().AddTime("a", Names({"Load"}));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Files(_dir / "run"), (std::set<std::string>{"Load.time"}));
}

// A timing file is created, never opened through what is there already: a planted link keeps its
// target untouched, and the measurement takes the next free name.
TEST_F(ChronoFiles, ExistingFilesAndLinksAreNeverWrittenThrough) {
    const fs::path repo = _dir / "out";
    // A second create_symlink on the same path would throw in the child. The temporary streams
    // close at the end of their statements, so the contents are on disk before the child starts.
    if (_owner) { // the child process runs the case again: it finds them in place
        fs::create_directories(repo);
        std::ofstream(_dir / "victim") << "precious";
        fs::create_symlink(_dir / "victim", repo / "Load.time");
        std::ofstream(repo / "Both.time") << "earlier run";
    }
    EXPECT_EXIT(
        {
            Give("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", repo.c_str());
            QexPLMChronoExecution::s().AddTime("a", Names({"Load", "Both"}));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Text(_dir / "victim"), "precious");
    EXPECT_EQ(Text(repo / "Both.time"), "earlier run");
    // Both plain names are taken, one by a link and one by a file, so each chrono moves on to the
    // suffix _2.
    EXPECT_EQ(Files(repo), (std::set<std::string>{"Both.time", "Both_2.time", "Load.time", "Load_2.time"}));
    EXPECT_EQ(Read(repo / "Load_2.time"), Json::array());
}

struct InactiveCase {
    const char* name;
    const char* kipIn;     // null: absent
    const char* perfoTime; // null: absent
};

// gtest finds this through the argument's namespace, so it has to stay beside InactiveCase.
void PrintTo(const InactiveCase& c, std::ostream* os) {
    *os << c.name;
}

// ChronoFiles already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InactiveChrono : public ChronoFiles, public testing::WithParamInterface<InactiveCase> {};

// The repository setting is removed first, since one inherited from the environment would turn
// measuring on by itself. Stopping "Never", which was not marked, answers S_OK here, while an
// active chrono answers E_FAIL for an unknown name.
TEST_P(InactiveChrono, AnswersAtOnceAndWritesNothing) {
    const std::string root = _dir.string();
    EXPECT_EXIT(
        {
            Give("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", nullptr);
            Give("KIP_YKW_IN", GetParam().kipIn);
            Give("PLM_ACTIVE_PERFO_TIME", GetParam().perfoTime);
            Give("KIP_YKW_OUT", root.c_str());
            Give("KIP_YKW_SLASH", "/");
            QexPLMChronoExecution& c = QexPLMChronoExecution::s();
            const bool ok =
                c.AddTime("a", Names({"Load"})) == S_OK && c.StopChrono("b", Names({"Never"})) == S_OK;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Files(_dir).empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, InactiveChrono,
                         testing::Values(InactiveCase{"Neither", nullptr, nullptr},
                                         InactiveCase{"OnlyIn", "", nullptr},
                                         InactiveCase{"OnlyPerfo", nullptr, ""}),
                         [](const testing::TestParamInfo<InactiveCase>& info) { return info.param.name; });

TEST_F(ChronoFiles, StoppingAnUnknownChronoFailsAfterStoppingTheOnesBefore) {
    const std::string repo = _dir.string() + "/";
    EXPECT_EXIT(
        {
            Give("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", repo.c_str());
            QexPLMChronoExecution& c = QexPLMChronoExecution::s();
            c.AddTime("a", Names({"Known"}));
            const HRESULT unknown = c.StopChrono("b", Names({"Known", "Unknown"}));
            // Known was stopped: stopping it again adds nothing and succeeds.
            const HRESULT again = c.StopChrono("c", Names({"Known"}));
            const HRESULT none = c.AddTime("d", {});
            std::exit(unknown == E_FAIL && again == S_OK && none == S_OK ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const Json blocks = Read(_dir / "Known.time");
    // An assertion rather than an expectation, because blocks[0] below needs an element. The size
    // also shows that the later stop "c" added no block.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].begin().key(), "Known.0");
}

// The fields are in UTC and zone is the offset in seconds to the east; text is both the expected
// result and the printed name of the case.
struct TimeCase {
    int year, month, day, hour, minute, second;
    QexTz zone;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.text;
}

class HumanReadableTime : public testing::TestWithParam<TimeCase> {};

TEST_P(HumanReadableTime, PadsNothing) {
    const TimeCase& c = GetParam();
    QexTime t;
    ASSERT_TRUE(QexTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second, t));
    EXPECT_EQ(QexPLMTimeTools::GetHumanReadableTime(t, c.zone), c.text);
}

// The third row adds 3600 seconds to 23:30, which changes hour, day, month and year together. The
// last row lies beyond January 2038, where a signed 32-bit count of seconds since 1970 ends.
INSTANTIATE_TEST_SUITE_P(Times, HumanReadableTime,
                         testing::Values(TimeCase{2024, 3, 7, 9, 5, 0, 0, "2024:3:7 9:5:0"},
                                         TimeCase{2024, 12, 31, 23, 59, 59, 0, "2024:12:31 23:59:59"},
                                         // In a zone one hour east of UTC the next day has begun.
                                         TimeCase{2024, 12, 31, 23, 30, 0, 3600, "2025:1:1 0:30:0"},
                                         TimeCase{2040, 1, 2, 3, 4, 5, 0, "2040:1:2 3:4:5"}));

} // namespace
