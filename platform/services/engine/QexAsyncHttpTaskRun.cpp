/*
 * Runs one HTTP request from connection to result. Run first settles everything that can refuse
 * the request (connection, URL, body, header lines, compression, transport), and only then counts
 * the execution and calls the transport. During the exchange a Receiver gathers the response and
 * passes the chunks of a 200 answer to the row parser. Each early exit goes through NotRun, so the
 * caller gets an extension with an HTTP result in every outcome.
 */
#include <qex/QexAsyncHttpTaskRun.h>

#include <string>
#include <vector>

#include <qex/QexAsyncEngineRecorder.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexSysCompress.h>
#include <qex/QexUloTime.h>

namespace {

// Gathers the response; feeds a 200 answer to the parser chunk by chunk.
class Receiver : public QexAsyncHttpReceiver {
public:
    Receiver(QexA5Parser* parser, QexAsyncSysHttpListener* listener, const std::atomic<bool>& cancelled)
        : _parser(parser), _listener(listener), _cancelled(cancelled) {}

    void OnStatus(int status) override { this->status = status; }
    void OnHeaderLine(std::string_view line) override {
        headers.append(line);
        headers += "\r\n";
    }
    bool OnBody(const char* bytes, std::size_t length) override {
        // Reported once, at the first body call; a response without a body call never reports it.
        if (!firstByte && _listener)
            _listener->HandleFirstByte(QexUloTime::CurrentTimeMillis());
        firstByte = true;
        body.append(bytes, length);
        // Empty chunks are held back from the parser, because Run marks the end of the answer with
        // a zero-length call of its own.
        if (status == 200 && _parser && length)
            parseFailed |= FAILED(_parser->ScanChunk(bytes, length, false));
        // Goes on even after a parse failure, so that the result still holds the full body;
        // parseFailed stays set and Run reads it afterwards.
        return true;
    }
    bool IsCancelled() const override { return _cancelled.load(); }

    int status = 0;
    std::string headers;
    std::string body;
    bool firstByte = false;
    bool parseFailed = false;

private:
    QexA5Parser* _parser;
    QexAsyncSysHttpListener* _listener;
    const std::atomic<bool>& _cancelled;
};

void Trace(const char* text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("XZUQ", "Error", "ADP", text);
}

// A task that could not run still hands back an HTTP result, without an answer.
QexAsyncHttpTaskRun::Outcome NotRun(const char* why) {
    Trace(why);
    QexAsyncHttpTaskRun::Outcome outcome;
    outcome.extension.Attach(new QexAsyncTaskExtension());
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult());
    outcome.extension->SetHttpResult(result.Get());
    return outcome;
}

std::string JoinUrl(std::string_view root, std::string_view path) {
    std::string url(root);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    url += '/';
    url += path;
    return url;
}

} // namespace

QexAsyncHttpTaskRun::Outcome QexAsyncHttpTaskRun::Run(QexAsyncHttpRequest& request,
                                                      QexAsyncHttpTransport* transport,
                                                      std::int64_t connectMs, std::int64_t totalMs,
                                                      const std::atomic<bool>& cancelled,
                                                      const QexUuid& taskId) {
    // Releases the request's resources on every way out, early returns included. Declared before
    // the other locals, it is destroyed after them, so the receiver and the listener are gone by
    // then.
    struct ReleaseAtEnd {
        QexAsyncHttpRequest& request;
        ~ReleaseAtEnd() { request.ReleaseRessources(); }
    } releaseAtEnd{request};

    if (request.ConnectIfNecessary() && FAILED(request.Connect()))
        return NotRun("QexAsyncHttpTaskRun - the request could not connect; nothing posted");

    // Read after Connect, so that an address or cookie obtained by connecting is seen here.
    QexIvdAsyncServices::Session session;
    const bool hasSession = QexIvdAsyncServices::GetCurrentSession(session);

    QexAsyncHttpOutgoing out;
    out.connectTimeoutMs = connectMs;
    out.totalTimeoutMs = totalMs;
    if (request.IsHandled()) {
        if (!hasSession || session.address.empty())
            return NotRun("QexAsyncHttpTaskRun - no server address is known; nothing posted");
        out.url = JoinUrl(session.address, request.GetRelativePath());
    } else {
        if (!request.IsURLValid())
            return NotRun("QexAsyncHttpTaskRun - the request URL is not valid; nothing posted");
        out.url = request.GetURL().str();
    }

    // The kind outranks the stored method for server queries and web services; the other kinds use
    // the method they were given.
    switch (request.GetRequestType()) {
    case QexAsyncRequest_XZUQ:
        out.method = QexAsyncHttpRequest::POST;
        break;
    case QexAsyncRequest_WebService:
        out.method = QexAsyncHttpRequest::GET;
        break;
    default:
        out.method = request.GetMethod();
    }
    // Asked of every request, so that one without a body still refuses a failed instruction.
    QexUnicodeString body;
    if (FAILED(request.GetPostArg(body)))
        return NotRun("QexAsyncHttpTaskRun - the request body could not be made; nothing posted");
    // For GET and HEAD the body obtained above is dropped, and with out.body empty the compression
    // below is skipped too.
    if (out.method != QexAsyncHttpRequest::GET && out.method != QexAsyncHttpRequest::HEAD)
        out.body = body.str();

    QexUloIter<QexString> lines = request.GetRequestHeaders();
    while (const QexString* line = lines.Next()) {
        // A line break inside a header would let one header smuggle in others.
        if (line->str().find_first_of("\r\n") != std::string::npos)
            return NotRun("QexAsyncHttpTaskRun - a header line holds a line break; nothing posted");
        out.headers.push_back(line->str());
    }
    // The cookie is a credential: it goes into this header and nowhere else (no trace, no record but the
    // test recorder's).
    if (hasSession && !session.cookie.empty())
        out.headers.push_back("Cookie: " + session.cookie);
    if (request.IsCompressUpload() && !out.body.empty()) {
        std::vector<unsigned char> packed(QexSysCompressBound(out.body.size()));
        // Holds the capacity on entry and the packed length afterwards, which is why the body is
        // cut to size and not to the buffer's length.
        std::size_t size = packed.size();
        if (QexSysCompress2(packed.data(), &size, reinterpret_cast<const unsigned char*>(out.body.data()),
                            out.body.size(), 6) != 0)
            return NotRun("QexAsyncHttpTaskRun - the body could not be compressed; nothing posted");
        out.body.assign(reinterpret_cast<const char*>(packed.data()), size);
        // Added only once packing has succeeded, so the header always matches the bytes sent.
        out.headers.push_back("Content-Encoding: deflate");
    }

    if (!transport)
        return NotRun("QexAsyncHttpTaskRun - no HTTP transport is installed; nothing posted");

    // Comes after the last refusal, so a request turned down above uses no number, while an
    // exchange that fails still does. A first post makes the number "1".
    request.NextExecution();
    if (QexAsyncEngineRecorder::IsRecording())
        QexAsyncEngineRecorder::AddPost(
            {taskId, request.GetRequestType(), out.method, out.url, out.headers, out.body});

    // Attach takes over the one reference the request gives; the listener may be null, hence the
    // tests around the exchange.
    QexUloSR<QexAsyncSysHttpListener> httpListener;
    httpListener.Attach(request.GetSysHttpListener());
    QexA5Parser* parser = request.GetQexA5Parser();
    Receiver receiver(parser, httpListener.Get(), cancelled);
    if (httpListener)
        httpListener->HandleRequestStarted(QexUloTime::CurrentTimeMillis());
    const HRESULT hr = transport->Exchange(out, receiver);
    // Reported before the outcome is examined, so that each start has its end even when the
    // exchange failed. The sizes are those of the body as sent, after compression, and of the
    // bytes received.
    if (httpListener)
        httpListener->HandleRequestEnded(QexUloTime::CurrentTimeMillis(),
                                         static_cast<std::int64_t>(out.body.size()),
                                         static_cast<std::int64_t>(receiver.body.size()));
    // Cancellation discards an answer even if it arrived in full, and status 0 means that the
    // transport reported no status.
    if (FAILED(hr) || cancelled.load() || receiver.status == 0)
        return NotRun("QexAsyncHttpTaskRun - no answer came back");

    // Starts true so that a 200 answer without a parser counts as a success.
    bool parsed = true;
    // The closing call tells the parser that the answer is complete; it is skipped once a chunk
    // has failed. With another status the parser is never fed.
    if (receiver.status == 200 && parser)
        parsed = !receiver.parseFailed && SUCCEEDED(parser->ScanChunk(nullptr, 0, true));

    Outcome outcome;
    // A 404 gives ran true and succeeded false, with its headers and body still in the result.
    outcome.ran = true;
    outcome.succeeded = receiver.status == 200 && parsed;
    outcome.extension.Attach(new QexAsyncTaskExtension());
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult());
    result->SetHTTPStatus(receiver.status);
    // The receiver's strings are moved out here, so their sizes had to be reported before.
    result->SetHTTPFullHeaders(std::move(receiver.headers));
    result->SetHTTPFullAnswer(std::move(receiver.body));
    result->SetQexA5Parser(parser);
    outcome.extension->SetHttpResult(result.Get());
    return outcome;
}
