/*
 * Checks the ClientStack header line of a request: which instructions get it and which stack
 * frames it holds. Each test sets a made-up stack before calling For, which works from the stack
 * in place at that call, then unpacks the payload so that frames compare as plain text. TearDown
 * drops the override so that one test's stack does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

#include <qex/QexStackTraceOverride.h>
#include <qex/QexUloEnvTesting.h>

#include <havrel/QexAsyncXZUQMonitoringHeaders.h>
#include <havrel/QexPLMBase64Converter.h>

namespace {

// Base64 to bytes to inflated text. uncompress takes the buffer's capacity in size and leaves the
// real length there, hence the resize. A text over 4096 bytes fails like a damaged payload and
// gives the marker.
std::string Unzipped(const std::string& base64) {
    QexBinary compressed;
    QexPLMBase64Converter::Base64StringToQexBinary(base64.c_str(), compressed);
    std::string text(4096, '\0');
    uLongf size = text.size();
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, compressed.GetData(),
                   compressed.GetSize()) != Z_OK)
        return "<not zlib>";
    text.resize(size);
    return text;
}

class QexAsyncXZUQMonitoringHeadersTest : public ::testing::Test {
protected:
    void SetUp() override { QexUloEnvTesting::SetResourcePath(HAVREL_TEST_DATA_DIR "/monitoring"); }
    void TearDown() override { QexStackTraceOverride::Reset(); }
    static xZUQRequest::Args Basic() {
        xZUQRequest::Args a;
        a.Mode = xZUQRequest::Query;
        a.Type = xZUQRequest::Bus;
        a.WhereClause = "name == 'x'";
        return a;
    }
};

TEST_F(QexAsyncXZUQMonitoringHeadersTest, SendsTheStackFromTheFirstAdapterFrame) {
    QexStackTraceOverride::Set({"main+1 (app)", "QexAdapterQuery::Run+5 (libA)", "Other::Step+2 (libB)"});
    const auto lines = QexAsyncXZUQMonitoringHeaders::For(Basic());
    ASSERT_EQ(lines.size(), 1u);
    // The prefix is 17 characters long, so substr(17) starts at the Base64 text.
    ASSERT_EQ(lines[0].rfind("ClientStack: zip ", 0), 0u);
    EXPECT_EQ(Unzipped(lines[0].substr(17)), "QexAdapterQuery::Run+5 (libA);Other::Step+2 (libB)");
    EXPECT_EQ(QexAsyncXZUQMonitoringHeaders::AdapterClasses().size(), 2u);

    // No adapter frame: the whole stack.
    QexStackTraceOverride::Set({"main+1 (app)", "Other::Step+2 (libB)"});
    EXPECT_EQ(Unzipped(QexAsyncXZUQMonitoringHeaders::For(Basic())[0].substr(17)),
              "main+1 (app);Other::Step+2 (libB)");
}

TEST_F(QexAsyncXZUQMonitoringHeadersTest, OnlyBasicQueriesWithAStackCarryThem) {
    QexStackTraceOverride::Set({"QexAdapterQuery::Run+5 (libA)"});
    xZUQRequest::Args withIds = Basic();
    withIds.ModifyObjectIdsList().Ids.Append(QexUuid());
    EXPECT_TRUE(QexAsyncXZUQMonitoringHeaders::For(withIds).empty());
    xZUQRequest::Args policies;
    policies.Mode = xZUQRequest::Get;
    policies.Type = xZUQRequest::ListPolicy;
    EXPECT_TRUE(QexAsyncXZUQMonitoringHeaders::For(policies).empty());
    xZUQRequest::Args multi;
    multi.Mode = xZUQRequest::MultiRequests;
    multi.MultiRequests.Append(withIds);
    multi.MultiRequests.Append(Basic());
    // The first sub-instruction has identifiers and would give no line by itself; the basic one
    // beside it is enough, and the whole still gets a single line.
    EXPECT_EQ(QexAsyncXZUQMonitoringHeaders::For(multi).size(), 1u);
    QexStackTraceOverride::Set({});
    EXPECT_TRUE(QexAsyncXZUQMonitoringHeaders::For(Basic()).empty());
}

} // namespace
