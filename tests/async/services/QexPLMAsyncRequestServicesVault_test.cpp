/*
 * Checks two vault operations of the request services: MassiveLink, which sends file definitions
 * to a loopback server and stores the receipt in a transaction, and CreateFCSUrls, which makes one
 * file-server URL for each definition. Small helpers build identifiers, stream descriptors and
 * links that are complete by default, and the failing cases then take one piece away. The link
 * tests call Serve first; the URL tests run without a server, and the shared TearDown allows for
 * both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexVVSTesting.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>

#include <plmtest/PlmTestServer.h>

#include "LoopbackPlm1.h"

namespace {

constexpr const char* kFirst = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kSecond = "FEDCBA9876543210FEDCBA9876543210";

// Uses one physical identifier for all three identifier arguments, so the same digits appear as
// path, logicalid and majorid in the URL expected further down.
QexPLMID Id(const char* physical) {
    QexPLMID_Any any;
    any.FromString(physical);
    QexPLMID_Simple simple;
    QexPLMID_Simple_Builder::GeneratePLMID(QexPLMRepositoryName("PLM1"), 1,
                                           QexPLMTypeId("Part", "Mod", "PRODUCT"), any, any, any, simple);
    return QexPLMID(simple);
}

QexUloSR<QexPLMStreamDescriptor> Descriptor(const char* role) {
    QexUloSR<QexPLMStreamDescriptor> descriptor;
    // These values can be followed through the tests: 7 is the format and the file extension,
    // "Doc" appears as LateType and 5 as WatermarkStamp.
    descriptor.Attach(new QexPLMStreamDescriptor(7, role, "Doc", 5));
    return descriptor;
}

// Builds a definition that can be sent as it is. The file URL is only text here; no file is
// created under that path.
QexVVSUrlLinkDefinition Link(const char* physical, const char* store, const char* role = "Main") {
    QexVVSUrlLinkDefinition definition;
    definition.FileUrl = QexUnicodeString(std::string("file:///tmp/") + physical);
    definition.StoreName = store;
    definition.StoreLocation = "site-a";
    definition.PLMId = Id(physical);
    definition.StreamDescriptor = Descriptor(role);
    return definition;
}

class Vault : public testing::Test {
protected:
    // Without fixture data the server makes the receipt itself.
    void Serve(const char* fixture = R"({"answers": []})") {
        PlmServerData data;
        std::string error;
        ASSERT_TRUE(data.Load(fixture, error)) << error;
        server = std::make_unique<PlmTestServer>(std::move(data));
        ASSERT_TRUE(server->Start());
        ASSERT_EQ(ConnectPlm1To(server->Port()), S_OK);
    }
    void TearDown() override {
        // Null in the URL tests, which never call Serve.
        if (server)
            server->Stop();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
        // A refusal set up through QexVVSTesting is static state and would otherwise carry over to
        // later tests.
        QexVVSTesting::ResetFCSUrls();
    }
    std::unique_ptr<PlmTestServer> server;
    QexPLMAsyncRequestServices services;
};

TEST_F(Vault, MassiveLinkSendsTheFilesAndFillsTheTransaction) {
    Serve();
    QexVVSTransaction transaction;
    // Both files name the same store and location, so they are grouped: the request holds one
    // store entry with two file entries, not two stores.
    const QexUloArray<QexVVSUrlLinkDefinition> links{Link(kFirst, "Vault1"),
                                                     Link(kSecond, "Vault1", "Thumb")};
    ASSERT_EQ(services.MassiveLink(links, &transaction), S_OK);

    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].calls.size(), 1u);
    const PlmServerCall& call = posted[0].calls[0];
    EXPECT_EQ(call.function, "get_checkin_fileref");
    EXPECT_EQ(call.Param("label"), "fileref");
    EXPECT_EQ(call.Param("mcsurl"), "STORE");
    // The stores parameter is itself JSON text inside the call, so it is parsed a second time
    // before its parts can be checked.
    const nlohmann::json stores = nlohmann::json::parse(call.Param("stores"));
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["store"], "Vault1");
    EXPECT_EQ(stores[0]["locationoverride"], "site-a");
    ASSERT_EQ(stores[0]["fileinfo"].size(), 2u);
    const auto& second = stores[0]["fileinfo"][1];
    EXPECT_EQ(second["format"], "7");
    // The name sent is put together as identifier, underscore, role, dot and format, so the second
    // link ends in "_Thumb.7". The role is what would keep two streams of one object apart.
    EXPECT_EQ(second["filename"], std::string(kSecond) + "_Thumb.7");
    EXPECT_EQ(second["fileurl"], std::string("file:///tmp/") + kSecond);
    EXPECT_EQ(second["correlationid"], "");

    QexUnicodeString value;
    // The transaction numbers its stores from 1: store_number gives the count, and store_1_name
    // and store_1_receipt describe the first. One store therefore makes three parameters in all.
    ASSERT_EQ(transaction.GetParameter("store_number", value), S_OK);
    EXPECT_EQ(value, "1");
    ASSERT_EQ(transaction.GetParameter("store_1_name", value), S_OK);
    EXPECT_EQ(value, "Vault1");
    ASSERT_EQ(transaction.GetParameter("store_1_receipt", value), S_OK);
    EXPECT_EQ(value, "receipt-1-Vault1-2");
    EXPECT_EQ(transaction.GetParameterCount(), 3);

    // Without a transaction the link still runs.
    EXPECT_EQ(services.MassiveLink(links, nullptr), S_OK);
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(Vault, MassiveLinkWithoutReceiptFailsAndLeavesTheTransaction) {
    Serve(R"({"answers": [{"function": "get_checkin_fileref", "rows": []}]})");
    QexVVSTransaction transaction;
    EXPECT_EQ(
        services.MassiveLink(QexUloArray<QexVVSUrlLinkDefinition>{Link(kFirst, "Vault1")}, &transaction),
        E_FAIL);
    // The request did go out and was answered without rows, so this failure is found on reading
    // the answer, and the transaction must still be empty.
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(transaction.GetParameterCount(), 0);
}

TEST_F(Vault, MassiveLinkRefusesWhatCannotBeSent) {
    Serve();
    QexCheckCapture checks;
    QexVVSTransaction transaction;
    // Copies of a good link with one piece removed each, so every case has a single cause of
    // failure.
    QexVVSUrlLinkDefinition noDescriptor = Link(kSecond, "Vault1");
    noDescriptor.StreamDescriptor = nullptr;
    QexVVSUrlLinkDefinition nullId = Link(kSecond, "Vault1");
    nullId.PLMId = QexPLMID_Null;
    // A list that cannot be sent as a whole, being empty or naming two stores, gives E_INVALIDARG.
    // A single definition that cannot be written gives E_FAIL.
    struct Case {
        const char* name;
        QexUloArray<QexVVSUrlLinkDefinition> links;
        HRESULT result;
    } cases[] = {
        {"no definition", {}, E_INVALIDARG},
        {"two stores", {Link(kFirst, "Vault1"), Link(kSecond, "Vault2")}, E_INVALIDARG},
        {"no descriptor", {Link(kFirst, "Vault1"), noDescriptor}, E_FAIL},
        {"no physical identifier", {nullId}, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(services.MassiveLink(c.links, &transaction), c.result);
    }
    // Checked once after the loop, so it covers all four cases. In "no descriptor" the first link
    // is good, and still nothing is sent: the whole list is prepared before any request goes out.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(transaction.GetParameterCount(), 0);
}

QexFCSUrlDefinition Fcs(const QexPLMID& id, const char* fileName) {
    QexFCSUrlDefinition definition;
    definition.PLMId = id;
    // Converts the full stream descriptor to the properties type that this definition holds.
    definition.StreamDescriptor = QexUloSR<QexPLMSDProperties>(Descriptor("Main"));
    definition.FileName = fileName;
    return definition;
}

TEST_F(Vault, FCSUrlsOnePerDefinition) {
    QexUloArray<QexVVSUrl> urls;
    // An empty list is a success with no URLs here, whereas MassiveLink refuses an empty list.
    EXPECT_EQ(services.CreateFCSUrls({}, urls), S_OK);
    EXPECT_EQ(urls.Size(), 0);

    ASSERT_EQ(services.CreateFCSUrls({Fcs(Id(kFirst), "a b.pdf"), Fcs(Id(kSecond), "b.pdf")}, urls), S_OK);
    ASSERT_EQ(urls.Size(), 2);
    const std::string id = kFirst;
    // The sd value is a parameter list of its own, so its = and & are written %3D and %26; left
    // bare, Role and the rest would become parameters of the outer URL. The file name's space
    // becomes %20 and the slash in the type %2F.
    EXPECT_EQ(urls[1].ToUnicodeString(),
              "fcs://PLM1/" + id + "?logicalid=" + id + "&majorid=" + id +
                  "&type=PRODUCT%2FPart&filename=a%20b.pdf"
                  "&sd=Format%3D7%26Role%3DMain%26LateType%3DDoc%26PersistencyType%3D%26PersistencyName%3D"
                  "%26WatermarkStamp%3D5");
}

TEST_F(Vault, FCSUrlsSkippedDefinitionsFailTheCall) {
    QexCheckCapture checks;
    QexFCSUrlDefinition unmarshallable = Fcs(Id(kSecond), "b.pdf");
    unmarshallable.StreamDescriptor = QexUloSR<QexPLMSDProperties>();
    QexUloArray<QexVVSUrl> urls;
    // Position 1 has no simple identifier, position 3 no descriptor: the good one is still made.
    EXPECT_EQ(
        services.CreateFCSUrls({Fcs(QexPLMID_Null, "a.pdf"), Fcs(Id(kFirst), "b.pdf"), unmarshallable}, urls),
        E_FAIL);
    // The call fails as a whole, yet the URL of the one good definition stays in the output, so
    // callers cannot take E_FAIL to mean an empty list.
    EXPECT_EQ(urls.Size(), 1);
    ASSERT_EQ(checks.Failed().size(), 2u);
    // The messages give the position in the input, counted from 1, and the good definition at
    // position 2 reports nothing.
    EXPECT_EQ(checks.Failed()[0].condition, "file-server URL made for definition 1");
    EXPECT_EQ(checks.Failed()[1].condition, "file-server URL made for definition 3");

    // A refusal of the URL service is returned as it is.
    QexVVSTesting::RefuseFCSUrls(E_NOTIMPL);
    // Emptied so that the size check speaks for the refused call alone and not for the URL made
    // before it.
    urls = QexUloArray<QexVVSUrl>();
    EXPECT_EQ(services.CreateFCSUrls({Fcs(Id(kFirst), "b.pdf")}, urls), E_NOTIMPL);
    EXPECT_EQ(urls.Size(), 0);
    // One service call for each of the two CreateFCSUrls calls: the skipped definitions 1 and 3
    // never reached the service, while the refused one counts.
    EXPECT_EQ(QexVVSTesting::FCSUrlCalls(), 2);
}

} // namespace
