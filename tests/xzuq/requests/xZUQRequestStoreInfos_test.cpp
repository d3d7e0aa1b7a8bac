/*
 * Builds a list of store descriptions with both forms of AddData, one for files and one for
 * proxies, and compares its JSON text, including the order of the keys.
 */
#include <havrel/xZUQRequestStoreInfos.h>

#include <gtest/gtest.h>

#include <qex/QexUloTextStream.h>

namespace {

using namespace xZUQRequest;

std::string Json(const QexUloAny& value) {
    QexUloTextStream stream;
    stream.StartMemoryOutput();
    EXPECT_EQ(stream.WriteJson(value), S_OK);
    QexUnicodeString text;
    stream.GetResult(text);
    return text.str();
}

TEST(xZUQRequestStoreInfos, AppendsOneMapPerStore) {
    // AddData appends to this value, so it has to be a list before the first call.
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Unset, true);
    QexUloArray<FileInfo> files;
    files.Append(FileInfo{"fmt", "a.txt", "c1", "http://f"});
    ASSERT_EQ(StoreInfos::AddData(list, "s1", "loc", files), S_OK);
    QexUloArray<BOProxy> proxies;
    // This proxy has an empty correlation id, and neither that key nor its path appears in the
    // JSON; the next proxy has both and both are written.
    proxies.Append(BOProxy{"fmt", "b.txt", "", "P1", "ignored"});
    proxies.Append(BOProxy{"fmt", "c.txt", "c2", "P2", "/p"});
    ASSERT_EQ(StoreInfos::AddData(list, "s2", proxies), S_OK);
    EXPECT_EQ(Json(list), R"([{"store":"s1","locationoverride":"loc","fileinfo":[{"fileurl":"http://f",)"
                          R"("correlationid":"c1","format":"fmt","filename":"a.txt"}]},)"
                          R"({"store":"s2","bops":[{"physicalid":"P1","format":"fmt","filename":"b.txt"},)"
                          R"({"physicalid":"P2","format":"fmt","filename":"c.txt","correlationid":"c2",)"
                          R"("path":"/p"}]}])");
}

} // namespace
