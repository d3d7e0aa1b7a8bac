/*
 * Runs a real test server and talks to it over HTTP with the client connection class, so routing,
 * decompression, server-side sets and fault modes are checked from end to end. Each test gets a
 * fresh server loaded from the bolts data, with writers that print plain lines in place of Tcl or
 * JSON. Call, Param and Body build the request text, Post sends it and leaves the reply in the
 * fixture's answer and status, and the tests compare these with the expected lines. Requests and
 * Sets show what the server itself recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <zlib.h>

#include <qex/KBZSysHTTPCommunication.h>
#include <qex/QexUloSR.h>

#include <plmtest/PlmTestServer.h>

namespace {

// Rows as plain lines, enough to see what the server answered: "label number key=value|value ...".
class LineWriter : public PlmAnswerWriter {
public:
    explicit LineWriter(std::string type) : _type(std::move(type)) {}
    std::string ContentType() const override { return _type; }
    // Multiple texts are joined with "|", so steel and metric give "tags=steel|metric", while a
    // value without texts leaves "tags=" with nothing behind it. The global error comes last,
    // after the rows, on a line without label or number.
    std::string Write(const PlmAnswer& answer) const override {
        std::string text;
        for (const PlmAnswerRow& row : answer.rows) {
            text += row.label + " " + std::to_string(row.number);
            for (const auto& [key, value] : row.values) {
                text += " " + key + "=";
                for (std::size_t i = 0; i < value.texts.size(); ++i)
                    text += (i ? "|" : "") + value.texts[i];
            }
            text += "\n";
        }
        if (answer.globalError)
            text += "error " + *answer.globalError + "\n";
        return text;
    }

private:
    std::string _type;
};

// Function and parameters go into the XML as they are, without escaping, so callers must pass text
// that is already valid there. Param does the same, which lets its results be joined and handed in
// as params.
std::string Call(const std::string& function, const std::string& params) {
    return "<execute><function>" + function + "</function><version>1.0.0</version><params>" + params +
           "</params></execute>";
}
std::string Param(const std::string& name, const std::string& value) {
    return "<param name=\"" + name + "\">" + value + "</param>";
}
std::string Body(const std::string& calls) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<executeSequence xmlns=\"http://h/xzuq/query\">" +
           calls + "</executeSequence>";
}

// GoogleTest builds a new fixture for each test, so faults, sets and recorded requests do not
// carry over from one test to the next.
class PlmTestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlmServerData data;
        std::string error;
        // A failed assertion here leaves SetUp and keeps the test body from running, so no test
        // goes on with a missing server.
        ASSERT_TRUE(data.LoadFile(HAVREL_TEST_DATA_DIR "/server/bolts.json", error)) << error;
        server = std::make_unique<PlmTestServer>(std::move(data));
        // Both writers print the same lines and differ only in their content type, so the expected
        // text does not depend on the Accept header. They are set before the server starts to
        // answer.
        server->SetWriters(std::make_shared<LineWriter>("application/x-tcl"),
                           std::make_shared<LineWriter>("application/json"));
        ASSERT_TRUE(server->Start());
    }

    // Posts to the query path; the answer in answer, the HRESULT of the exchange returned.
    HRESULT Post(const std::string& body, const char* accept = "Accept: application/x-tcl; charset=UTF-8",
                 bool deflate = false) {
        QexUloSR<KBZSysHTTPCommunication> connection;
        connection.Attach(new KBZSysHTTPCommunication(0));
        const std::string url = server->Root() + "/ivyr/services/xzuq";
        connection->SetUrl(url.c_str());
        connection->SetMethod("POST");
        connection->BeginRequest();
        connection->AddRequestHeaders(accept, 0);
        std::string sent = body;
        if (deflate) {
            // compressBound gives an upper limit for the buffer. compress2 then puts the real
            // length into size, and the second resize cuts off the unused tail, which would
            // otherwise be sent as part of the body.
            uLongf size = compressBound(body.size());
            sent.resize(size);
            compress2(reinterpret_cast<Bytef*>(sent.data()), &size,
                      reinterpret_cast<const Bytef*>(body.data()), body.size(), 6);
            sent.resize(size);
            connection->AddRequestHeaders("Content-Encoding: deflate", 0);
        }
        connection->Write(sent.data(), sent.size());
        HRESULT hr = connection->EndRequest();
        // Taken before the result is looked at, so a test can check the status of an exchange that
        // failed.
        status = connection->GetStatusCode();
        answer.clear();
        // Reading goes on while the result is S_OK; S_FALSE marks the normal end and is turned
        // into S_OK below. If EndRequest fails, the loop is not entered and answer stays empty.
        while (hr == S_OK) {
            char* chunk = nullptr;
            std::uint64_t length = 0;
            hr = connection->Read(chunk, length);
            // The chunk is appended before the new result is tested, so bytes that come with the
            // last read are kept. A null chunk is replaced by empty text because append must not
            // get a null pointer.
            answer.append(chunk ? chunk : "", length);
            // The buffer of each read belongs to the caller and is released with free; free
            // accepts null.
            std::free(chunk);
        }
        return hr == S_FALSE ? S_OK : hr;
    }

    std::unique_ptr<PlmTestServer> server;
    std::string answer;
    long status = 0;
};

TEST_F(PlmTestServerTest, AnswersEachCallWithItsRowsTaggedByItsLabel) {
    const std::string body = Body(Call("query_bus", Param("label", "bolts") + Param("type", "Bolt")) +
                                  Call("query_bus", Param("label", "nuts") + Param("type", "Nut")) +
                                  Call("listPolicyStates", Param("label", "result")));
    ASSERT_EQ(Post(body), S_OK);
    // Rows are numbered through the whole answer, not per call: the bolts take 1 and 2, the call
    // for nuts yields no row and uses no number, so the policy row is 3.
    EXPECT_EQ(answer,
              "bolts 1 physicalid=0123456789ABCDEF0123456789ABCDEF name=M8 bolt length=40 tags=steel|metric\n"
              "bolts 2 physicalid=FEDCBA9876543210FEDCBA9876543210 name=M10 bolt length=55.5 tags=\n"
              "result 3 policy=Design states=IN_WORK|FROZEN|RELEASED\n");
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].calls.size(), 3u);
    EXPECT_EQ(requests[0].calls[1].function, "query_bus");
    EXPECT_EQ(requests[0].calls[1].Param("type"), "Nut");
    EXPECT_EQ(requests[0].calls[0].version, "1.0.0");
}

TEST_F(PlmTestServerTest, InflatesDeflatedBodiesAndReadsTheFallbackBody) {
    // The body goes out compressed and asks for JSON. The policy row has number 1 here, since its
    // call is the only one in the request.
    ASSERT_EQ(
        Post(Body(Call("listPolicyStates", Param("label", "result"))), "Accept: application/json", true),
        S_OK);
    EXPECT_EQ(answer, "result 1 policy=Design states=IN_WORK|FROZEN|RELEASED\n");
    EXPECT_EQ(server->Requests()[0].Header("Content-Encoding"), "deflate");

    // The synchronous fallback writes blanks around "=" and a malformed encoding in its declaration.
    const std::string fallback =
        "<?xml version=\"1.0\" encoding=\"utf - 8\"?>     <executeSequence xmlns = "
        "\"http://h/xzuq/query\">     <execute>     <function>listPolicyStates</function>"
        "     <version>1.0.0</version>     <params>     <param name = \"label\">result"
        "</param>     </params>     </execute>     </executeSequence>";
    ASSERT_EQ(Post(fallback), S_OK);
    EXPECT_EQ(answer, "result 1 policy=Design states=IN_WORK|FROZEN|RELEASED\n");
}

TEST_F(PlmTestServerTest, KeepsServerSideSetsAcrossCalls) {
    const std::string set = "autoset:000000000000000000000000000000AA";
    ASSERT_EQ(Post(Body(Call("add_set", Param("label", "reserverset") + Param("setname", set)))), S_OK);
    // Creating a set gives no rows, so the answer is empty and the effect shows only in the
    // server's own sets.
    EXPECT_EQ(answer, "");
    EXPECT_EQ(server->Sets().count(set), 1u);

    ASSERT_EQ(
        Post(Body(Call("query_bus_set", Param("label", "ids") + Param("setname", set) +
                                            Param("rootids", "[\"00000000000000000000000000000001\"]")))),
        S_OK);
    EXPECT_EQ(answer, "ids 1 physicalid=00000000000000000000000000000001 released=TRUE\n");

    ASSERT_EQ(Post(Body(Call("delete_set", Param("label", "releaseset") + Param("setname", set)))), S_OK);
    EXPECT_TRUE(server->Sets().empty());
    // The set is gone, yet the exchange still succeeds: the failure is told inside the answer as a
    // global error, not by the HTTP status.
    ASSERT_EQ(Post(Body(Call("query_bus_set", Param("label", "ids") + Param("setname", set)))), S_OK);
    EXPECT_EQ(answer, "error unknown set: " + set + "\n");
}

TEST_F(PlmTestServerTest, FaultModesShapeTheAnswer) {
    const std::string body = Body(Call("listPolicyStates", Param("label", "result")));
    // The rows are still written and the error follows them. The exchange itself succeeds although
    // 500 is passed along.
    server->SetFault(PlmTestServer::Fault::GlobalError, 500, "database down");
    ASSERT_EQ(Post(body), S_OK);
    EXPECT_EQ(answer, "result 1 policy=Design states=IN_WORK|FROZEN|RELEASED\nerror database down\n");

    // This answer does not have the line form of the writers: it begins like a JSON response and
    // stops before its closing brace.
    server->SetFault(PlmTestServer::Fault::InvalidJson);
    ASSERT_EQ(Post(body, "Accept: application/json"), S_OK);
    EXPECT_EQ(answer.find("{\"xzuq_response\""), 0u);
    EXPECT_NE(answer.back(), '}');

    server->SetFault(PlmTestServer::Fault::ServerError, 503);
    EXPECT_EQ(Post(body), E_FAIL);
    EXPECT_EQ(status, 503);

    // The fault has to be cleared first, so that the 400 comes from the wrong root element and not
    // from the 503 set above.
    server->SetFault(PlmTestServer::Fault::None);
    EXPECT_EQ(Post("<notASequence/>"), E_FAIL);
    EXPECT_EQ(status, 400);
}

TEST_F(PlmTestServerTest, AHeldAnswerWaitsForItsRelease) {
    server->SetFault(PlmTestServer::Fault::HoldAnswer);
    // Post does not return while the answer is held, so it runs in a thread of its own and leaves
    // this one free to release it.
    std::thread client(
        [&] { EXPECT_EQ(Post(Body(Call("listPolicyStates", Param("label", "result")))), S_OK); });
    // Returns true once the server really holds an answer; releasing before that would not test
    // the waiting.
    ASSERT_TRUE(server->WaitForHeldAnswer(10000));
    server->SetFault(PlmTestServer::Fault::None);
    server->Release();
    // Post writes answer and status from the client thread, so they may be read only after the
    // join.
    client.join();
    EXPECT_EQ(answer, "result 1 policy=Design states=IN_WORK|FROZEN|RELEASED\n");
}

} // namespace
