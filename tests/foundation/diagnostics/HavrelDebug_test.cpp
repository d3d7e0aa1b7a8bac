/*
 * Checks how HavrelDebug names and writes its dump files, using a temporary directory per test and
 * reading back file names and contents. File names are made of a given name or the trace counter,
 * then a suffix and an extension. When a name is taken, the dump gets a UUID that HavrelDebug
 * remembers for the whole process until a BuildRRSFilePath call uses it up. Tests therefore depend
 * on the order of dumps and path calls, and the fixture clears that state first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <havrel/HavrelDebug.h>
#include <havrel/QexIPLMQueryFilterNotImpl.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdTimeDumpCapture.h>
#include <qex/QexUloSR.h>
#include <qex/QexVVSTesting.h>

namespace fs = std::filesystem;

namespace {

// A filter whose XML expression is a fixed text, or that refuses to give one.
class XmlFilter : public QexIPLMQueryFilterNotImpl {
public:
    explicit XmlFilter(HRESULT answer = S_OK) : _answer(answer) {}
    HRESULT GetXMLExpression(QexUnicodeString& oText, const QexPLMRepositoryName*) override {
        // On refusal the output stays untouched, so a dump of a refusing filter has no text to
        // write.
        if (SUCCEEDED(_answer))
            oText = "<QueryFilter/>";
        return _answer;
    }

private:
    HRESULT _answer;
};

class HavrelDebugTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's directory. Removing it first clears what an aborted run with the same id may
        // have left, which would otherwise look like a name clash.
        _dir = fs::temp_directory_path() / ("havrel-dump-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // These settings belong to the process, not to the test: some tests end with dumps
        // switched off or another directory set, so each one starts from known values.
        QexVVSTesting::SetNewDirectoryPath(nullptr);
        QexVVSTesting::SetDumpsOff(false);
        QexVVSTesting::SetTraceCounter(1);
        // The fallback UUID is process-wide: a path of the record-read set consumes what a former case left.
        HavrelDebug::BuildRRSFilePath("", "", "");
        _filter.Attach(new XmlFilter);
    }
    void TearDown() override { fs::remove_all(_dir); }

    QexUnicodeString Dir() const { return QexUnicodeString(_dir.string()); }
    std::string In(const std::string& name) const { return (_dir / name).string(); }
    // The set sorts the names, and the tests rely on it: "." comes before "_", so "N.xml" precedes
    // "N_<UUID>_Intertwined_Queries.xml", which in turn precedes its "_2" variant.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(_dir))
            names.insert(e.path().filename().string());
        return names;
    }
    static std::string Content(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The UUID of an intertwined dump name "<head>_<UUID>_Intertwined...".
    static std::string UuidIn(const std::string& name, const std::string& head) {
        // Skips the head and one separator, then takes the 32 characters of the UUID. For the head
        // "N" it starts at index 2.
        return name.substr(head.size() + 1, 32);
    }

    // The record-read-set path of a name in the directory, without the directory.
    std::string BuildRRSFilePathName(const QexUnicodeString& name) const {
        // Not a mere query: like every such path call it uses up a pending UUID, so a second call
        // would give a different name.
        return fs::path(HavrelDebug::BuildRRSFilePath(Dir(), name, "", "E").str()).filename().string();
    }

    fs::path _dir;
    QexUloSR<XmlFilter> _filter;
};

TEST(HavrelDebug, VocabularyOfDumpNames) {
    const HavrelDebug& d = HavrelDebug::s();
    // Holds addresses of the members of the shared object, so the words themselves are compared,
    // and a mismatch concerns text that ends up in file names.
    const std::pair<const QexUnicodeString*, const char*> words[] = {
        {&d.HumanReadable, "HumanReadable"},
        {&d.QueryFilter, "QueryFilter"},
        {&d.Xml, "xml"},
        {&d.Json, "json"},
        {&d.Txt, "txt"},
        {&d.Separator, "_"},
        {&d.Dot, "."},
        {&d.RealNavigate, "REAL_NAVIGATE"},
        {&d.RealExpand, "REAL_EXPAND"},
        {&d.RealBasic, "REAL_BASIC"},
        {&d.BasicEnd, "BASIC_END"},
        {&d.FetchQueryOnL1Cache, "FetchQueryOnL1Cache"},
        {&d.Start, "Start"},
        {&d.End, "End"},
        {&d.Decorate, "Decorate"},
        {&d.GetUpdateStamp, "GET_UPDATE_STAMP"}};
    for (const auto& [word, text] : words)
        EXPECT_EQ(*word, text);
    EXPECT_EQ(HavrelDebug::BuildExpandOrNavigateName(true), "REAL_NAVIGATE");
    EXPECT_EQ(HavrelDebug::BuildExpandOrNavigateName(false), "REAL_EXPAND");
}

TEST_F(HavrelDebugTest, ClashingDumpsShareOneUuidUntilARecordReadSetPathTakesIt) {
    HavrelDebug::WriteTraces(Dir(), "N", "", "xml", "one");
    EXPECT_EQ(Files(), (std::set<std::string>{"N.xml"}));
    HavrelDebug::WriteTraces(Dir(), "N", "", "xml", "two");
    HavrelDebug::WriteTraces(Dir(), "N", "", "xml", "three");
    const std::set<std::string> files = Files();
    ASSERT_EQ(files.size(), 3u);
    // The second name in sorted order is the first intertwined dump, after "N.xml" and before the
    // one ending in "_2".
    const std::string second = *std::next(files.begin());
    const std::string uuid = UuidIn(second, "N");
    EXPECT_EQ(second, "N_" + uuid + "_Intertwined_Queries.xml");
    // A later clash keeps the UUID and does not overwrite the earlier intertwined dump.
    EXPECT_TRUE(files.contains("N_" + uuid + "_Intertwined_Queries_2.xml"));
    EXPECT_EQ(Content(In("N.xml")), "one");
    EXPECT_EQ(Content(In(second)), "two");

    // The first path call carries the UUID of the clash and uses it up; the same call repeated
    // gives the plain "N_S.E". With no UUID pending, an empty suffix also drops its separator,
    // giving "N.E".
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "N", "S", "E"), In("N_" + uuid + "_Intertwined_S.E"));
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "N", "S", "E"), In("N_S.E"));
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "N", "", "E"), In("N.E"));
}

TEST_F(HavrelDebugTest, RecordReadSetPathsNamedAfterTheTraceCounter) {
    QexVVSTesting::SetTraceCounter(7);
    // Without a name argument the current counter takes its place: 7 gives "7.E", or "7_S.E" with
    // a suffix. Building a path does not advance the counter.
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "", "E"), In("7.E"));
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "S", "E"), In("7_S.E"));

    HavrelDebug::WriteTraces(Dir(), "N", "", "E", "x");
    HavrelDebug::WriteTraces(Dir(), "N", "", "E", "y"); // clash: the UUID is set
    const std::string uuid = UuidIn(*std::next(Files().begin()), "N");
    // In the form named after the counter, "Queries" is written before the suffix, unlike the form
    // with a name. The next call is plain again because the UUID is used up.
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "S", "E"), In("7_" + uuid + "_Intertwined_Queries_S.E"));
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "", "E"), In("7.E"));
    // A new clash makes a new UUID; with a name, the suffix keeps its separator even when empty, and
    // "Queries" is not written.
    const std::set<std::string> before = Files();
    HavrelDebug::WriteTraces(Dir(), "N", "", "E", "z");
    std::string added;
    // The new UUID may sort before or after the old one, so the added file is found by comparing
    // with the earlier listing, not by position.
    for (const std::string& f : Files())
        if (!before.contains(f))
            added = f;
    const std::string next = UuidIn(added, "N");
    EXPECT_NE(next, uuid);
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), "M", "", "E"), In("M_" + next + "_Intertwined_.E"));
}

TEST_F(HavrelDebugTest, CallerNamesCannotLeaveTheDirectory) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* extension;
        const char* file;
    };
    // Slashes, backslashes and ".." inside a piece each become one underscore. "../up/x" turns
    // into "_", "_", "up", "_", "x", hence "__up_x"; "a/../b" becomes "a___b".
    const Case cases[] = {{"../up/x", "s\\u", "x/ml", "__up_x_s_u.x_ml"},
                          {"a/../b", "..", "e", "a___b__.e"},
                          {"..", "", "xml", "_.xml"},
                          // Pieces that are harmless alone, but would name the directory or its parent.
                          {".", "", "", "__"},
                          {"", "", "", "_"}};
    std::set<std::string> expected;
    for (const Case& c : cases) {
        // Building the path creates no file, so the dump that follows finds the name free and must
        // land in exactly the file announced.
        EXPECT_EQ(HavrelDebug::BuildRRSFilePath(Dir(), c.name, c.suffix, c.extension), In(c.file)) << c.file;
        HavrelDebug::WriteTraces(Dir(), c.name, c.suffix, c.extension, c.file);
        EXPECT_EQ(Content(In(c.file)), c.file);
        expected.insert(c.file);
    }
    EXPECT_EQ(Files(), expected);
    // Where "../up/x" would have led if the name had been taken literally.
    EXPECT_FALSE(fs::exists(_dir.parent_path() / "up"));
    // No directory: the current one, not the root.
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath("", "N", "S", "E"), "N_S.E");
    EXPECT_EQ(HavrelDebug::BuildRRSFilePath("", "S", "E"), "1_S.E");
}

TEST_F(HavrelDebugTest, SimultaneousDumpsOfOneNameAreAllKept) {
    constexpr int kThreads = 8;
    // Holds the threads until all eight have arrived, so that they compete for the name "N.xml" as
    // closely as possible.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            HavrelDebug::WriteTraces(Dir(), "N", "", "xml", std::to_string(t));
        });
    for (std::thread& t : threads)
        t.join();
    std::set<std::string> contents;
    for (const std::string& f : Files())
        contents.insert(Content(In(f)));
    EXPECT_EQ(Files().size(), static_cast<std::size_t>(kThreads));
    // Each thread writes its own number. Eight files with eight different contents mean that no
    // dump overwrote another or was left unfinished.
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(kThreads));
    EXPECT_TRUE(Files().contains("N.xml"));
}

// Dumps named after the trace counter that run at one moment each keep their file: a name taken between
// the existence test and the creation sends the later dump on to the next free name.
TEST_F(HavrelDebugTest, SimultaneousQueryFilterDumpsNamedAfterTheCounterAreAllKept) {
    QexVVSTesting::SetNewDirectoryPath(_dir.string().c_str());
    constexpr int kThreads = 8;
    // A collision depends on timing, so the race is repeated. Emptying the directory and setting
    // the counter back to 1 makes the threads start from the same name in each round.
    for (int round = 0; round < 20; ++round) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        QexVVSTesting::SetTraceCounter(1);
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                start.arrive_and_wait();
                HavrelDebug::DumpQueryFilter(_filter.Get());
            });
        for (std::thread& t : threads)
            t.join();
        ASSERT_EQ(Files().size(), static_cast<std::size_t>(kThreads)) << "round " << round;
    }
}

// A name is taken whole, up to its length: a NUL byte in it does not cut the file name short, so a
// second dump of that name takes the clash name instead of looking for it for ever.
TEST_F(HavrelDebugTest, NamesHoldingANulByteAreTakenWhole) {
    // The length is given explicitly because a plain literal would end at the NUL byte and leave
    // just "a". In the file name that byte becomes an underscore: "a_b".
    const QexUnicodeString name(std::string_view("a\0b", 3));
    HavrelDebug::WriteTraces(Dir(), name, "", "xml", "first");
    HavrelDebug::WriteTraces(Dir(), name, "", "xml", "second");
    const std::set<std::string> files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.contains("a_b.xml"));
    EXPECT_EQ(Content(In("a_b.xml")), "first");
    // The last name in sorted order is the intertwined dump, and its UUID is the one still pending
    // for this path call.
    EXPECT_EQ(BuildRRSFilePathName(name), "a_b_" + UuidIn(*files.rbegin(), "a_b") + "_Intertwined_.E");
}

// Every clash name taken: past the bound the dump gives up with a failed check and writes nothing.
TEST_F(HavrelDebugTest, ClashNumbersAreBounded) {
    HavrelDebug::WriteTraces(Dir(), "N", "", "x", "plain");
    HavrelDebug::WriteTraces(Dir(), "N", "", "x", "intertwined");
    std::string intertwined;
    for (const std::string& f : Files())
        if (f != "N.x")
            intertwined = f;
    // Cuts off the two characters of ".x", so that a number can be put between the name and the
    // extension.
    const std::string head = intertwined.substr(0, intertwined.size() - 2);
    // Creates empty files for the numbers 2 to 1000. Together with the unnumbered intertwined dump
    // they occupy every clash name that may be tried.
    for (int n = 2; n <= 1000; ++n)
        std::ofstream(In(head + "_" + std::to_string(n) + ".x"));
    const std::size_t before = Files().size();
    QexCheckCapture checks;
    HavrelDebug::WriteTraces(Dir(), "N", "", "x", "one too many");
    EXPECT_EQ(Files().size(), before);
    EXPECT_EQ(checks.Failed().size(), 1u);
}

TEST_F(HavrelDebugTest, QueryFilterDumpsUnderAName) {
    // Six calls that must write nothing: an empty name, an empty directory, no filter, no dump
    // directory set, a filter that refuses its text, and dumps switched off. The directory is
    // checked once, after the last of them.
    HavrelDebug::DumpQueryFilter(_filter.Get(), Dir(), "");
    HavrelDebug::DumpQueryFilter(_filter.Get(), "", "N");
    HavrelDebug::DumpQueryFilter(nullptr, Dir(), "N");
    HavrelDebug::DumpQueryFilter(_filter.Get(), "N"); // no dump directory
    QexUloSR<XmlFilter> refusing;
    refusing.Attach(new XmlFilter(E_FAIL));
    HavrelDebug::DumpQueryFilter(refusing.Get(), Dir(), "N");
    QexVVSTesting::SetDumpsOff(true);
    HavrelDebug::DumpQueryFilter(_filter.Get(), Dir(), "N");
    EXPECT_TRUE(Files().empty());

    QexVVSTesting::SetDumpsOff(false);
    // Opened after the calls without effect, so the single record belongs to the one dump that is
    // really made.
    QexIvdTimeDumpCapture measures;
    HavrelDebug::DumpQueryFilter(_filter.Get(), Dir(), "N");
    EXPECT_EQ(Files(), (std::set<std::string>{"N_QueryFilter.xml"}));
    ASSERT_EQ(measures.Records().size(), 1u);
    EXPECT_EQ(measures.Records()[0].name, "XZUQ_DUMP_QUERY_FILTER");
    EXPECT_EQ(Content(In("N_QueryFilter.xml")), "<QueryFilter/>");

    QexVVSTesting::SetNewDirectoryPath(_dir.string().c_str());
    HavrelDebug::DumpQueryFilter(_filter.Get(), "M");
    // Even with a dump directory set, an empty name gives no file; it does not fall back on the
    // trace counter.
    HavrelDebug::DumpQueryFilter(_filter.Get(), "");
    EXPECT_EQ(Files(), (std::set<std::string>{"N_QueryFilter.xml", "M_QueryFilter.xml"}));
}

TEST_F(HavrelDebugTest, QueryFilterDumpsNamedAfterTheTraceCounter) {
    HavrelDebug::DumpQueryFilter(_filter.Get()); // no dump directory
    EXPECT_TRUE(Files().empty());

    QexVVSTesting::SetNewDirectoryPath(_dir.string().c_str());
    QexVVSTesting::SetTraceCounter(4);
    QexIvdTimeDumpCapture measures;
    // The counter is used as it stands when its name is free, so 4 gives "4_QueryFilter.xml".
    HavrelDebug::DumpQueryFilter(_filter.Get());
    EXPECT_EQ(Files(), (std::set<std::string>{"4_QueryFilter.xml"}));
    ASSERT_EQ(measures.Records().size(), 1u);
    EXPECT_EQ(measures.Records()[0].name, "XZUQ_DUMP_QUERY_FILTER");

    // The counter's file exists: the counter advances to a free one, and the dump is marked intertwined.
    std::ofstream(In("5_QueryFilter.xml")) << "taken";
    HavrelDebug::DumpQueryFilter(_filter.Get());
    const std::set<std::string> files = Files();
    ASSERT_EQ(files.size(), 3u);
    // The files now begin with 4, 5 and 6, so the last one is the new dump: 4 and 5 were both
    // taken.
    const std::string intertwined = *files.rbegin();
    EXPECT_EQ(intertwined, "6_" + UuidIn(intertwined, "6") + "_Intertwined_Queries_QueryFilter.xml");
    EXPECT_EQ(Content(In(intertwined)), "<QueryFilter/>");

    QexVVSTesting::SetDumpsOff(true);
    HavrelDebug::DumpQueryFilter(_filter.Get());
    EXPECT_EQ(Files().size(), 3u);
}

TEST_F(HavrelDebugTest, UnwritablePathsAreSkippedSilently) {
    // Missing directories are not created, whether they are part of a full path or given as the
    // directory of a named dump.
    HavrelDebug::WriteTraces(QexUnicodeString(In("missing/deeper/x.txt")), "text");
    HavrelDebug::WriteTraces(QexUnicodeString(In("missing")), "N", "", "txt", "text");
    EXPECT_TRUE(Files().empty());
    HavrelDebug::WriteTraces(QexUnicodeString(In("plain.txt")), "first");
    // The form taking a complete path replaces an existing file. The handling of clashes, with its
    // UUID and numbers, applies to the form that puts the name together.
    HavrelDebug::WriteTraces(QexUnicodeString(In("plain.txt")), "second");
    EXPECT_EQ(Content(In("plain.txt")), "second");
}

} // namespace
