/*
 * Runs an HTTP server on the loopback address that plays fixture data back to a client and records
 * what it received. Start binds a free port and runs the accept loop on its own thread; each
 * request then goes through Serve, which records it, waits if answers are held, applies the chosen
 * fault and answers by route. Queries without a whole document go on to AnswerQuery, where Answer
 * builds the rows and a writer turns them into text. Handlers and test code share state under one
 * mutex, and one condition variable wakes those waiting for a request, a held answer or its
 * release.
 */
#include <plmtest/PlmTestServer.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <strings.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include <httplib.h>

#include <plmtest/PlmA5AnswerWriter.h>
#include <plmtest/PlmRequestReader.h>

namespace {

// Under any root, as a client's connection parameters put the server's URI before the service path.
constexpr const char* kQueryPath = R"((?:/[A-Za-z0-9._~-]+)*/ivyr/services/xzuq)";
// The session service, under any root as well; the name is the rest of the decoded path.
constexpr const char* kSessionPath = R"((?:/[A-Za-z0-9._~-]+)*/resources/zuvadoVersioning/sessions/(.*))";
// A held answer gives up after this long, so that a forgotten Release cannot keep a test alive.
constexpr auto kLongestHold = std::chrono::seconds(60);

bool IsSetCall(const PlmServerCall& call) {
    return call.function == "add_set" || call.function == "delete_set";
}

// "[\"A\",\"B\"]" -> A, B
std::vector<std::string> IdentifierList(const std::string& text) {
    std::vector<std::string> ids;
    std::string current;
    bool inside = false;
    for (const char c : text) {
        if (c == '"') {
            // A closing quote ends an identifier; text outside quotes, such as brackets and
            // commas, is skipped. So [] gives no identifiers, while a pair of empty quotes gives
            // one empty identifier.
            if (inside)
                ids.push_back(current);
            current.clear();
            inside = !inside;
        } else if (inside) {
            current += c;
        }
    }
    return ids;
}

// The receipt of a massive link ("get_checkin_fileref") that the fixture does not answer:
// "receipt-<n>-<store>-<file count>", n counting the links answered so far; none when the call's
// "stores" parameter is not a list of stores with their "fileinfo".
std::optional<std::string> MassiveLinkReceipt(const PlmServerCall& call, long number) {
    const nlohmann::json stores = nlohmann::json::parse(call.Param("stores"), nullptr, false);
    if (!stores.is_array() || stores.empty())
        return std::nullopt;
    std::size_t files = 0;
    for (const auto& store : stores) {
        if (!store.is_object() || !store.contains("fileinfo") || !store["fileinfo"].is_array())
            return std::nullopt;
        files += store["fileinfo"].size();
    }
    // Only the first store gives its name, while the files of all stores are counted. For link 1
    // with store A holding two files and store B holding one, the receipt is receipt-1-A-3.
    const auto& first = stores[0];
    const std::string name = first.contains("store") && first["store"].is_string()
                                 ? first["store"].get<std::string>()
                                 : std::string();
    return "receipt-" + std::to_string(number) + "-" + name + "-" + std::to_string(files);
}

} // namespace

// HTTP header names are case-insensitive, so the comparison ignores case. An absent header gives
// empty text.
std::string PlmRecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::string();
}

PlmTestServer::PlmTestServer(PlmServerData data)
    : _data(std::move(data)), _tcl(std::make_shared<PlmA5AnswerWriter>(QexA5AnswerWriter::Format::Tcl)),
      _json(std::make_shared<PlmA5AnswerWriter>(QexA5AnswerWriter::Format::Json)) {}

PlmTestServer::~PlmTestServer() {
    Stop();
}

std::string PlmTestServer::Root() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

bool PlmTestServer::Start() {
    // Also false after the RefuseConnection fault, which ends listening but keeps the server
    // object: Stop has to come first.
    if (_server)
        return false;
    _server = std::make_unique<httplib::Server>();
    // One request per connection: a connection kept alive would hold Stop for the keep-alive time.
    _server->set_keep_alive_max_count(1);
    // The status line and the body go out in two writes: without this the body waits for the client's
    // delayed acknowledgement of the first.
    _server->set_tcp_nodelay(true);
    // Builds the handler for a route name. It keeps the bare pointer, which stays valid because
    // the names are string literals, and this, so the object must stay in place while the server
    // runs.
    auto route = [this](const char* name) {
        return [this, name](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response, name);
        };
    };
    _server->Post(kQueryPath, route("query"));
    _server->Get(kSessionPath, route("session"));
    for (const char* pattern : {"/echo", R"(/status/(\d{3}))"}) {
        const char* name = pattern[1] == 'e' ? "echo" : "status";
        _server->Get(pattern, route(name));
        _server->Post(pattern, route(name));
        _server->Put(pattern, route(name));
        _server->Delete(pattern, route(name));
        _server->Options(pattern, route(name));
        _server->Patch(pattern, route(name));
    }
    // The library listens with a backlog of 5: a burst of parallel clients would overflow it and wait
    // a second for their SYN to be sent again. The listening socket is given a deeper queue.
    socket_t listening = INVALID_SOCKET;
    // The given callback replaces the library's default one, so the defaults are applied by hand.
    // It runs during the bind below, while the local it fills still exists.
    _server->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _server.reset();
        return false;
    }
    if (listening != INVALID_SOCKET)
        ::listen(listening, 256);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // The socket already listens; wait until the accept loop runs, so that Stop can end it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return _server->is_running();
}

// The order matters: held handlers are released first, since the server's thread cannot finish
// while they wait; then listening ends, the thread is joined, and only then is the server it uses
// destroyed. Each step tolerates a server that never started, so repeated calls do no harm.
void PlmTestServer::Stop() {
    Release();
    if (_server)
        _server->stop();
    if (_thread.joinable())
        _thread.join();
    _server.reset();
}

void PlmTestServer::SetWriters(std::shared_ptr<const PlmAnswerWriter> tcl,
                               std::shared_ptr<const PlmAnswerWriter> json) {
    // An answer being written keeps its own reference to the old writer. A null writer makes
    // queries answer 501.
    std::lock_guard lock(_mutex);
    _tcl = std::move(tcl);
    _json = std::move(json);
}

void PlmTestServer::SetFault(Fault fault, int status, std::string globalError) {
    {
        std::lock_guard lock(_mutex);
        _fault = fault;
        _faultStatus = status;
        _globalError = std::move(globalError);
        // Arms holding again, because an earlier Release or Stop leaves the flag set.
        _released = false;
    }
    // Done outside the lock, which running handlers need. Choosing another fault later does not
    // bring listening back; that takes Stop and then Start.
    if (fault == Fault::RefuseConnection && _server)
        _server->stop();
}

void PlmTestServer::AddAnswerHeader(std::string name, std::string value) {
    std::lock_guard lock(_mutex);
    _answerHeaders.emplace_back(std::move(name), std::move(value));
}

void PlmTestServer::Release() {
    std::lock_guard lock(_mutex);
    // The flag stays set and the fault stays chosen, so later requests pass HoldIfAsked without
    // waiting until SetFault is called again.
    _released = true;
    _changed.notify_all();
}

std::vector<PlmRecordedRequest> PlmTestServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

bool PlmTestServer::WaitForRequests(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return _requests.size() >= count; });
}

bool PlmTestServer::WaitForHeldAnswer(int timeoutMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _held > 0; });
}

std::set<std::string> PlmTestServer::Sets() const {
    std::lock_guard lock(_mutex);
    std::set<std::string> names;
    for (const auto& [name, ids] : _sets)
        names.insert(name);
    return names;
}

bool PlmTestServer::HoldIfAsked() {
    std::unique_lock lock(_mutex);
    if (_fault != Fault::HoldAnswer)
        return false;
    // The counter is raised before the wait so that WaitForHeldAnswer can see this answer. Waiting
    // lets go of the mutex, so other requests and Release can get through.
    ++_held;
    _changed.notify_all();
    _changed.wait_for(lock, kLongestHold, [&] { return _released; });
    --_held;
    return true;
}

void PlmTestServer::Serve(const httplib::Request& request, httplib::Response& response,
                          const std::string& route) {
    PlmRecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.target = request.target;
    for (const auto& [key, value] : request.headers)
        record.headers.emplace(key, value);
    bool parsed = true;
    std::string error;
    // The HTTP layer may have inflated the body already; a body still in zlib form is inflated here.
    const bool deflated = strcasecmp(record.Header("Content-Encoding").c_str(), "deflate") == 0;
    if (deflated && !request.body.empty() && static_cast<unsigned char>(request.body[0]) == 0x78) {
        parsed = PlmRequestReader::Inflate(request.body, record.body);
        if (!parsed)
            error = "the deflated body does not inflate";
    } else {
        record.body = request.body;
    }
    if (route == "query" && parsed)
        parsed = PlmRequestReader::ReadCalls(record.body, record.calls, error);
    {
        // Recorded before any hold or fault, so a test can wait for a request whose answer is
        // still held; bodies that did not parse are recorded too.
        std::lock_guard lock(_mutex);
        _requests.push_back(record);
        _changed.notify_all();
    }
    HoldIfAsked();

    Fault fault;
    int faultStatus;
    {
        // Read after the hold, so a fault chosen while the answer was held decides how it ends.
        // The extra headers are set before the branches below and thus go with faulty answers as
        // well.
        std::lock_guard lock(_mutex);
        fault = _fault;
        faultStatus = _faultStatus;
        for (const auto& [name, value] : _answerHeaders)
            response.set_header(name, value);
    }
    if (fault == Fault::ServerError) {
        response.status = faultStatus;
        response.set_content("<html><body>server error</body></html>", "text/html");
        return;
    }
    if (fault == Fault::TruncateBody) {
        response.status = 200;
        // Announces 1000 bytes but sends 9, so the client sees the connection close in mid-body.
        response.set_content_provider(1000, "text/plain",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write("truncated", 9);
                                          return false; // closes the connection before the announced end
                                      });
        return;
    }
    if (route == "echo") {
        response.status = 200;
        const std::string type = record.Header("Content-Type");
        response.set_content(record.body, type.empty() ? "text/plain" : type);
        response.set_header("X-Echo-Method", record.method);
        return;
    }
    if (route == "status") {
        // The route pattern admits exactly three digits, so the conversion cannot fail:
        // /status/503 answers 503.
        response.status = std::stoi(request.matches[1].str());
        response.set_content("status " + request.matches[1].str(), "text/plain");
        return;
    }
    if (route == "session") {
        if (fault == Fault::InvalidJson) {
            response.status = 200;
            response.set_content("{\"sessionName\": ", "application/json");
            return;
        }
        std::lock_guard lock(_mutex);
        if (const PlmServerData::Entry* entry = _data.FindSession(request.matches[1].str())) {
            response.status = 200;
            response.set_content(entry->document, "application/json");
        } else {
            response.status = 404;
            response.set_content("no such session", "text/plain");
        }
        return;
    }
    // A whole document answers only a body with a single call, and only while no fault is set. It
    // takes precedence over the entry's rows and bypasses Answer, so the sets stay unchanged.
    if (fault == Fault::None && route == "query" && parsed && record.calls.size() == 1) {
        std::lock_guard lock(_mutex);
        if (const PlmServerData::Entry* entry = _data.Find(record.calls[0]);
            entry && !entry->document.empty()) {
            response.status = 200;
            response.set_content(entry->document, "application/json");
            return;
        }
    }
    const std::string accept = record.Header("Accept");
    AnswerQuery(record, parsed, error, accept.find("json") != std::string::npos, response);
}

// Runs the calls in order under one lock, so a body's set changes do not mix with those of another
// request. On an unknown set it stops, and the rows of earlier calls stay in the answer next to
// the error.
bool PlmTestServer::Answer(const std::vector<PlmServerCall>& calls, PlmAnswer& answer, std::string& error) {
    std::lock_guard lock(_mutex);
    long number = 0;
    for (const PlmServerCall& call : calls) {
        const std::string set = call.Param("setname");
        if (call.function == "add_set") {
            _sets[set];
        } else if (call.function == "delete_set") {
            _sets.erase(set);
        } else if (!set.empty()) {
            const auto it = _sets.find(set);
            if (it == _sets.end()) {
                error = "unknown set: " + set;
                return false;
            }
            // Replaces the stored identifiers; a call without rootids empties the set.
            it->second = IdentifierList(call.Param("rootids"));
        }
        if (IsSetCall(call))
            continue;
        const PlmServerData::Entry* entry = _data.Find(call);
        if (!entry && call.function == "get_checkin_fileref") {
            // The number is used up only when a receipt is made, so calls with unusable stores
            // leave no gap and answer no rows.
            if (const auto receipt = MassiveLinkReceipt(call, _massiveLinks + 1)) {
                ++_massiveLinks;
                answer.rows.push_back(PlmAnswerRow{
                    call.Param("label"), ++number, {{"receipt", PlmAnswerValue{false, {*receipt}}}}});
            }
            continue;
        }
        // A call without an entry answers no rows and no error. Numbering runs through the whole
        // body: two rows for the first call and one for the second are numbered 1, 2 and 3.
        if (entry)
            for (const auto& values : entry->rows)
                // Calls without a label (repository operations) answer under "result".
                answer.rows.push_back(
                    PlmAnswerRow{call.Param("label").empty() ? std::string("result") : call.Param("label"),
                                 ++number, values});
    }
    return true;
}

void PlmTestServer::AnswerQuery(const PlmRecordedRequest& record, bool parsed, const std::string& error,
                                bool json, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<const PlmAnswerWriter> writer;
    Fault fault;
    std::string globalError;
    {
        std::lock_guard lock(_mutex);
        writer = json ? _json : _tcl;
        fault = _fault;
        globalError = _globalError;
    }
    if (!parsed) {
        response.status = 400;
        response.set_content(error, "text/plain");
        return;
    }
    if (!writer) {
        response.status = 501;
        response.set_content("no answer writer", "text/plain");
        return;
    }
    PlmAnswer answer;
    std::string setError;
    // Runs before the InvalidJson check, so sets and receipt numbers move on even when the body
    // sent is broken.
    if (!Answer(record.calls, answer, setError))
        answer.globalError = setError;
    if (fault == Fault::GlobalError)
        answer.globalError = globalError;
    if (fault == Fault::InvalidJson) {
        response.status = 200;
        response.set_content("{\"xzuq_response\": {\"body\": [{\"label\": ", writer->ContentType());
        return;
    }
    // Covers building the answer only: time spent on hold came before the start, and writing comes
    // after.
    answer.elapseMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    response.status = 200;
    response.set_content(writer->Write(answer), writer->ContentType());
}
