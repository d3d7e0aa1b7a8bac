/*
 * Checks message texts that are stored by catalog and key, filled in by replacing numbered
 * markers, and loaded from files of key = text lines. The catalogs are reached through static
 * calls and no test clears them, so each test works with catalog names of its own. The file tests
 * write their input to the test temporary directory and then look at which messages became
 * available.
 */
#include <gtest/gtest.h>

#include <qex/QexMsgCatalog.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Binary mode keeps the byte order mark and the carriage returns as given. The temporary stream
// closes at the end of its statement, so the file is complete before the path is returned.
std::string WriteFile(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(QexMsgCatalog, ParametersReplaceTheirMarkers) {
    QexMsgCatalog::Add("TestParams", "Two", "/P1 then /P2, /P1 again, /P3 left");
    QexMsgCatalog::Add("TestParams", "Seven", "/P6/P7");
    // The second value is itself the text of a marker. Counts of 2 and 1 therefore give the same
    // string, inserted in one case and left in place in the other.
    const QexUnicodeString two[] = {"one", "/P2"};
    const QexUnicodeString seven[] = {"1", "2", "3", "4", "5", "six", "seven"};
    struct Case {
        const char* key;
        // May be null, which means no parameters whatever the count says, as the row with 3 shows.
        const QexUnicodeString* params;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"Two", two, 2, "one then /P2, one again, /P3 left"}, // inserted text is not rescanned
        {"Two", two, 1, "one then /P2, one again, /P3 left"},
        {"Two", nullptr, 0, "/P1 then /P2, /P1 again, /P3 left"},
        {"Two", nullptr, 3, "/P1 then /P2, /P1 again, /P3 left"},
        {"Seven", seven, 7, "six/P7"}, // at most six parameters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.count));
        EXPECT_EQ(QexMsgCatalog::BuildMessage("TestParams", c.key, c.params, c.count).str(), c.expected);
    }
}

TEST(QexMsgCatalog, NamesAreCatalogPointKey) {
    QexMsgCatalog::Add("TestNames", "Key", "text");
    EXPECT_TRUE(QexMsgCatalog::HasMessage("TestNames", "Key"));
    // A key that already carries the catalog's name finds the same message as the bare key.
    EXPECT_TRUE(QexMsgCatalog::HasMessage("TestNames", "TestNames.Key"));
    EXPECT_EQ(QexMsgCatalog::BuildMessage("TestNames", "TestNames.Key").str(), "text");
    EXPECT_FALSE(QexMsgCatalog::HasMessage("OtherCatalog", "Key"));
    // The default text comes back for an unknown message; with no parameters its /P1 stays as it
    // is.
    EXPECT_EQ(QexMsgCatalog::BuildMessage("OtherCatalog", "Key", nullptr, 0, "fallback /P1").str(),
              "fallback /P1");
    EXPECT_EQ(QexMsgCatalog::BuildMessage(nullptr, "Key").str(), "");
    QexMsgCatalog::Add("TestNames", "Key", "replaced");
    EXPECT_EQ(QexMsgCatalog::BuildMessage("TestNames", "Key").str(), "replaced");
}

TEST(QexMsgCatalog, LoadsKeyEqualsTextLines) {
    // The text starts after the first equals sign, so "a = b" keeps its own, and blanks around key
    // and text are dropped. The byte order mark must not hide the # that follows it.
    const std::string path =
        WriteFile("catalog_ok.txt", "\xEF\xBB\xBF# comment\r\n"
                                    "\r\n"
                                    "PLMADAPTER_ERR_CLIENTTASK_UXMESSAGE = Message: /P1 (/P2)\r\n"
                                    "  Spaced   =   a = b  \n"
                                    "Empty =\n");
    ASSERT_TRUE(QexMsgCatalog::LoadFile("TestFile", path.c_str()));
    const QexUnicodeString params[] = {"hello", "info"};
    EXPECT_EQ(QexMsgCatalog::BuildMessage("TestFile", "PLMADAPTER_ERR_CLIENTTASK_UXMESSAGE", params, 2).str(),
              "Message: hello (info)");
    EXPECT_EQ(QexMsgCatalog::BuildMessage("TestFile", "Spaced").str(), "a = b");
    // An empty text is still a message, unlike a missing key.
    EXPECT_TRUE(QexMsgCatalog::HasMessage("TestFile", "Empty"));
    EXPECT_FALSE(QexMsgCatalog::HasMessage("TestFile", "comment"));
}

TEST(QexMsgCatalog, UnreadableOrMalformedFileLoadsNothing) {
    // The good line stands before the bad one, so the last check of this test proves that a failed
    // load keeps nothing, not even lines already read.
    const std::string malformed = WriteFile("catalog_bad.txt", "Good = text\nno equals sign\n");
    const std::string noKey = WriteFile("catalog_nokey.txt", "Good = text\n = orphan\n");
    const std::string missing = testing::TempDir() + "catalog_missing.txt";
    // Clears a leftover of that name; removing a file that does not exist is no error.
    std::filesystem::remove(missing);
    for (const std::string& path : {malformed, noKey, missing, testing::TempDir()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(QexMsgCatalog::LoadFile("TestBad", path.c_str()));
    }
    EXPECT_FALSE(QexMsgCatalog::HasMessage("TestBad", "Good"));
}

} // namespace
