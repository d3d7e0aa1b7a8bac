#pragma once
// The loopback PLM server of the tests and the demo. It binds 127.0.0.1 on a port the system chooses
// and answers, on its own threads:
//   POST <root>/ivyr/services/xzuq   a query body (deflated or not): each call answered with the rows
//                                    of the data fixture, tagged by its "label", in call order, in TCL
//                                    or JSON by the Accept line; server-side sets kept across calls
//   GET <root>/resources/zuvadoVersioning/sessions/<name>
//                                    the JSON document of that session (404 when the data has none)
//   <any> <root>/echo                200 with the request's body and Content-Type
//   <any> <root>/status/<code>       that status, with the text "status <code>"
// Every request is recorded (method, path, headers, body, calls). A fault mode makes the next answers
// fail in one chosen way.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <plmtest/PlmAnswerWriter.h>
#include <plmtest/PlmServerCall.h>
#include <plmtest/PlmServerData.h>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

struct PlmRecordedRequest {
    std::string method;
    std::string path;   // percent-decoded
    std::string target; // as sent, before decoding
    std::multimap<std::string, std::string> headers;
    std::string body; // inflated when it came deflated
    std::vector<PlmServerCall> calls;

    // The first value of the header (names compare without case), or empty.
    std::string Header(const std::string& name) const;
};

class PlmTestServer {
public:
    enum class Fault {
        None,
        RefuseConnection, // stop listening: connections are refused from now on
        ServerError,      // answer the fault status (500 unless told) with an error page
        HoldAnswer,       // keep the answer back until Release or Stop, past any client time-out
        TruncateBody,     // announce a body longer than the one sent, then close the connection
        InvalidJson,      // answer 200 with a body that is not JSON
        GlobalError,      // answer 200 with the rows and a global error
    };

    explicit PlmTestServer(PlmServerData data = {});
    ~PlmTestServer();
    PlmTestServer(const PlmTestServer&) = delete;
    PlmTestServer& operator=(const PlmTestServer&) = delete;

    // Binds and starts serving; false when it cannot.
    bool Start();
    // Releases held answers, stops serving and joins the server thread. Safe to call twice.
    void Stop();

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>"
    std::string Root() const;

    // The writers by answer type: TCL for Accept lines without "json", JSON for the others; the answer
    // parsers' own grammar writers unless a test sets others.
    void SetWriters(std::shared_ptr<const PlmAnswerWriter> tcl, std::shared_ptr<const PlmAnswerWriter> json);
    void SetFault(Fault fault, int status = 500, std::string globalError = "server global error");
    // A header line added to every answer from now on ("Set-Cookie", ...).
    void AddAnswerHeader(std::string name, std::string value);
    // Lets held answers go (they then answer normally).
    void Release();

    std::vector<PlmRecordedRequest> Requests() const;
    // Waits, at most timeoutMs, until count requests have arrived.
    bool WaitForRequests(std::size_t count, int timeoutMs) const;
    // Waits, at most timeoutMs, until an answer is being held.
    bool WaitForHeldAnswer(int timeoutMs) const;
    // The server-side sets now known, by name.
    std::set<std::string> Sets() const;

private:
    void Serve(const httplib::Request& request, httplib::Response& response, const std::string& route);
    void AnswerQuery(const PlmRecordedRequest& record, bool parsed, const std::string& error, bool json,
                     httplib::Response& response);
    // Applies the set calls and gathers the rows; false (with an error) for a call on an unknown set.
    bool Answer(const std::vector<PlmServerCall>& calls, PlmAnswer& answer, std::string& error);
    bool HoldIfAsked();

    PlmServerData _data;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;

    // Everything below is shared with the server's threads: guarded by _mutex.
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::shared_ptr<const PlmAnswerWriter> _tcl, _json;
    Fault _fault = Fault::None;
    int _faultStatus = 500;
    std::string _globalError;
    bool _released = false;
    int _held = 0;
    std::vector<PlmRecordedRequest> _requests;
    std::vector<std::pair<std::string, std::string>> _answerHeaders;
    std::map<std::string, std::vector<std::string>> _sets; // set name -> identifiers
    long _massiveLinks = 0;                                // massive links answered with a receipt
};
