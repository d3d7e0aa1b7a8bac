/*
 * Feeds the loader good and bad descriptions, from files and from text, and checks the message it
 * gives for a refusal. A refused description yields no store at all, and the message names the
 * source, then the path to the element, then what is wrong. The parameterized tables hold one
 * broken rule per row, so a new rule is covered by adding a row. File rows compare the start of
 * the message, while text rows compare the whole of it.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexDicLoader.h>

namespace {

// HAVREL_TEST_DATA_DIR is a macro that is not defined here, so the build has to supply it.
std::string Fixture(const std::string& name) {
    return std::string(HAVREL_TEST_DATA_DIR) + "/dictionary/" + name;
}

TEST(QexDicLoaderTest, CoreAndSmallFixturesLoad) {
    for (const char* name : {"core.json", "small.json"}) {
        // Declared inside the loop so that each file starts with an empty message, which a
        // successful load must leave empty.
        std::string message;
        auto store = QexDicLoader::LoadFile(Fixture(name), message);
        ASSERT_TRUE(store) << message;
        EXPECT_TRUE(message.empty());
    }
}

// A file in the bad folder with the start of the fault expected for it. Whatever follows that
// start is not compared, which leaves room for the JSON parser's own wording after "not valid
// JSON: ".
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
    // The 2 stands for the colon and the space after the path. This line checks that prefix, and
    // the next one compares from that position on, for the length of the expected text only.
    EXPECT_EQ(message.substr(0, path.size() + 2), path + ": ");
    EXPECT_EQ(message.substr(path.size() + 2, std::string(c.message).size()), c.message) << message;
}

// The rows show how an element is located: its owners come first, joined by " > ", as in package,
// class, mask, using attribute. Loops are reported with the element alone, without its package. A
// code that is not accepted is repeated in parentheses, like the 7 of the type row.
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
    // The path is written out in full rather than built by Fixture, so the complete message can be
    // compared.
    EXPECT_FALSE(QexDicLoader::LoadFile("/nonexistent/dictionary.json", message));
    EXPECT_EQ(message, "/nonexistent/dictionary.json: cannot be read");
}

} // namespace

namespace {

// A description given as text, with the complete message expected for it.
struct TextCase {
    const char* text;
    const char* message;
};

class QexDicLoaderTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(QexDicLoaderTextTest, RefusesInconsistentDescriptions) {
    std::string message;
    // The name is only a label for the start of the message, since the content comes from the text
    // argument.
    EXPECT_FALSE(QexDicLoader::LoadText(GetParam().text, "t.json", message));
    EXPECT_EQ(message, GetParam().message);
}

// Each text is kept as small as its fault allows, so that no other rule can be the one that
// refuses it. The visibility row uses 4294967296, which is 2 to the power 32 and would become 0 if
// cut to 32 bits, so the range has to be tested on the full number. The mask row shows that the
// alias is the key: two masks called "M" clash although the second also has the name "N".
INSTANTIATE_TEST_SUITE_P(
    Descriptions, QexDicLoaderTextTest,
    testing::Values(
        TextCase{R"([1])", "t.json: the description must be a JSON object"},
        TextCase{R"({"packages": [{"name": ""}]})", "t.json: a package with an empty name"},
        TextCase{R"({"packages": [{"name": "P"}, {"name": "P"}]})",
                 "t.json: package \"P\": duplicate package \"P\""},
        TextCase{
            R"({"packages": [{"name": "P", "classes": [{"name": "C", "relationships": [{"name": "r", "type": 7}]}]}]})",
            "t.json: package \"P\" > class \"C\" > relationship \"r\": member \"type\" must be 5 or 63 (7)"},
        TextCase{R"({"packages": [{"name": "P", "classes": [{"name": "C", "attributes": [{"name": "a"}],
                   "masks": [{"alias": "M", "usingAttributes": [{"attribute": "a", "accessMode": 5}]}]}]}]})",
                 "t.json: package \"P\" > class \"C\" > mask \"M\" > using attribute \"a\": member "
                 "\"accessMode\" is "
                 "out of range (5)"},
        TextCase{R"({"packages": [{"name": "P", "classes": [{"name": "C", "attributes": [{"name": "a"}],
                   "masks": [{"alias": "M", "usingAttributes": [{"attribute": "a", "primitiveType": 256}]}]}]}]})",
                 "t.json: package \"P\" > class \"C\" > mask \"M\" > using attribute \"a\": member "
                 "\"primitiveType\" is out of range (256)"},
        TextCase{
            R"({"packages": [{"name": "P", "classes": [{"name": "C", "masks": [{"alias": "M"}, {"alias": "M", "name": "N"}]}]}]})",
            "t.json: package \"P\" > class \"C\" > mask \"M\": duplicate mask alias \"M\""},
        TextCase{R"({"packages": [{"name": "P", "classes": [{"name": "C", "scopes": ["C"]}]}]})",
                 "t.json: package \"P\" > class \"C\": only extensions (6, 10) have \"scopes\""},
        TextCase{R"({"packages": [{"name": "P", "classes": [{"name": "C", "uuid": "12"}]}]})",
                 "t.json: package \"P\" > class \"C\": member \"uuid\" must be 32 hexadecimal digits"},
        TextCase{R"({"packages": [{"name": "P", "classes": [{"name": "C", "visibility": 4294967296}]}]})",
                 "t.json: package \"P\" > class \"C\": member \"visibility\" is out of range (4294967296)"},
        TextCase{R"({"faults": [{"element": "C", "operation": "Nothing", "hresult": 1}]})",
                 "t.json: faults: unknown operation \"Nothing\""},
        TextCase{R"({"faults": [{"element": "C", "operation": "GetName", "hresult": "0xZZ"}]})",
                 "t.json: faults: member \"hresult\" must be a 32-bit code (\"0xZZ\")"},
        TextCase{R"({"possibleExtensions": {"Nothing": []}})",
                 "t.json: possibleExtensions > type \"Nothing\": no class named \"Nothing\""},
        TextCase{R"({"enumerations": [{"name": "E", "enumerators": [{"name": "x"}]}]})",
                 "t.json: enumeration \"E\" > enumerator \"x\": an enumerator without \"value\""}));

} // namespace
