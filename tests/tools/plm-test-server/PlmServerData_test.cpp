/*
 * Loads canned answers from JSON text and looks them up by function and parameters, then feeds
 * malformed and empty bodies to the request reader. Entries are tried in the order of the text, so
 * a narrow entry has to stand before a general one for the same function. A call that fits no
 * entry gets a null pointer.
 */
#include <gtest/gtest.h>

#include <plmtest/PlmRequestReader.h>
#include <plmtest/PlmServerData.h>

namespace {

TEST(PlmServerData, RefusesTextsOutsideTheFormat) {
    // In order: no text, a root that is not an object, answers that is not an array, an entry
    // without a function, a row that is not an object, and a value that is itself an object.
    const char* bad[] = {"",
                         "[]",
                         "{\"answers\": 1}",
                         "{\"answers\": [{\"rows\": []}]}",
                         "{\"answers\": [{\"function\": \"f\", \"rows\": [1]}]}",
                         "{\"answers\": [{\"function\": \"f\", \"rows\": [{\"k\": {\"x\": 1}}]}]}"};
    for (const char* text : bad) {
        PlmServerData data;
        std::string error;
        EXPECT_FALSE(data.Load(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlmServerData, TheFirstMatchingEntryWins) {
    PlmServerData data;
    std::string error;
    ASSERT_TRUE(data.Load(R"({"answers": [
        {"function": "query_bus", "label": "a", "rows": [{"n": 1}]},
        {"function": "query_bus", "rows": [{"n": 2}]}]})",
                          error));
    PlmServerCall call{"query_bus", "1.0.0", {{"label", "a"}}};
    ASSERT_NE(data.Find(call), nullptr);
    EXPECT_EQ(data.Find(call)->rows[0][0].second.texts[0], "1");
    // With label "b" the first entry no longer fits, and the second, which names no label, takes
    // the call: n changes from 1 to 2.
    call.params["label"] = "b";
    EXPECT_EQ(data.Find(call)->rows[0][0].second.texts[0], "2");
    call.function = "query_path";
    EXPECT_EQ(data.Find(call), nullptr);
}

TEST(PlmServerData, AFlatTableReadMatchesByTableAndWhereClause) {
    PlmServerData data;
    std::string error;
    ASSERT_TRUE(data.Load(R"({"answers": [
        {"function": "query_flattablerow", "type": "T", "where": "name EQ 'a'", "rows": [{"n": 1}]},
        {"function": "query_flattablerow", "type": "T", "rows": [{"n": 2}]}]})",
                          error));
    PlmServerCall call{"query_flattablerow", "1.0.1", {{"type", "T"}, {"where", "name EQ 'a'"}}};
    EXPECT_EQ(data.Find(call)->rows[0][0].second.texts[0], "1");
    // An entry that states a where clause needs the call to have it. Without one the call falls
    // through to the entry that gives only the type.
    call.params.erase("where");
    EXPECT_EQ(data.Find(call)->rows[0][0].second.texts[0], "2");
    call.params["type"] = "U";
    EXPECT_EQ(data.Find(call), nullptr);
}

TEST(PlmRequestReader, RefusesWhatIsNotAQueryBody) {
    std::vector<PlmServerCall> calls;
    std::string error, out;
    EXPECT_FALSE(PlmRequestReader::ReadCalls("<?xml version", calls, error));
    EXPECT_FALSE(PlmRequestReader::ReadCalls("<a><b></a>", calls, error));
    EXPECT_FALSE(PlmRequestReader::ReadCalls("<other/>", calls, error));
    // A sequence without calls is a valid body and leaves the list empty, unlike a wrong root
    // element.
    EXPECT_TRUE(PlmRequestReader::ReadCalls("<executeSequence/>", calls, error));
    EXPECT_TRUE(calls.empty());
    // The first input starts like a zlib stream but breaks off, the second never was one; both
    // must be refused.
    EXPECT_FALSE(PlmRequestReader::Inflate("\x78\x9c\x01\x02", out));
    EXPECT_FALSE(PlmRequestReader::Inflate("not zlib", out));
}

} // namespace
