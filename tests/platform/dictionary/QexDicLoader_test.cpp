#include <gtest/gtest.h>

#include <string>

#include <qex/QexDicLoader.h>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(HAVREL_TEST_DATA_DIR) + "/dictionary/" + name;
}

TEST(QexDicLoaderTest, CoreAndSmallFixturesLoad) {
    for (const char* name : {"core.json", "small.json"}) {
        std::string message;
        auto store = QexDicLoader::LoadFile(Fixture(name), message);
        ASSERT_TRUE(store) << message;
        EXPECT_TRUE(message.empty());
    }
}

struct BadCase {
    const char* file;
    const char* message; // the text after the file name
};

class QexDicLoaderBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(QexDicLoaderBadTest, RefusedWholeWithFileElementAndFault) {
    const BadCase& c = GetParam();
    const std::string path = Fixture(std::string("bad/") + c.file);
    std::string message;
    EXPECT_FALSE(QexDicLoader::LoadFile(path, message));
    EXPECT_EQ(message.substr(0, path.size() + 2), path + ": ");
    EXPECT_EQ(message.substr(path.size() + 2, std::string(c.message).size()), c.message) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, QexDicLoaderBadTest,
    testing::Values(
        BadCase{"bad_json.json", "not valid JSON: "},
        BadCase{"wrong_member_type.json",
                "package \"P\" > class \"C\": member \"abstract\" must be a boolean"},
        BadCase{"duplicate_name.json", "package \"P\" > class \"C\": duplicate class \"C\""},
        BadCase{"dangling_reference.json", "package \"P\" > class \"C\": no class named \"Missing\""},
        BadCase{"parent_loop.json", "class \"A\": parent loop"},
        BadCase{"code_out_of_range.json",
                "package \"P\" > class \"C\": member \"type\" must be 4, 6, 10 or 50 (7)"},
        BadCase{"unknown_member.json", "package \"P\" > class \"C\": unknown member \"abstrakt\""},
        BadCase{"dangling_mask_attribute.json", "package \"P\" > class \"C\" > mask \"DEFAULT\" > using "
                                                "attribute \"nothing\": no attribute named"},
        BadCase{"father_loop.json", "path type \"A\": father loop"}));

TEST(QexDicLoaderTest, MissingFileIsNamed) {
    std::string message;
    EXPECT_FALSE(QexDicLoader::LoadFile("/nonexistent/dictionary.json", message));
    EXPECT_EQ(message, "/nonexistent/dictionary.json: cannot be read");
}

} // namespace
