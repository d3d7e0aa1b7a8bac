/*
 * Runs one HTTP exchange at a time on the calling thread through libcurl and passes the answer on
 * while it arrives. Exchange sets up the thread's handle, then curl_easy_perform calls OnHeader,
 * OnBody and OnProgress on that same thread, each finding the receiver through an Exchange record
 * on the stack. Set-Cookie lines also go to the cookie reader, with the request's URL. A static
 * initializer installs the transport as the default.
 */
#include <qex/QexAsyncCurlTransport.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include <curl/curl.h>

#include <qex/QexSysCurl.h>
#include <qex/QexSysSetCookieReader.h>

namespace {

struct Exchange {
    QexAsyncHttpReceiver& receiver;
    const std::string& url;
    bool refused = false;
};

// "Set-Cookie: ..." (the name in any case): its value, or nothing.
bool SetCookieValue(std::string_view line, std::string_view& value) {
    // Kept in lower case because each character of the line is lowered before it is compared.
    constexpr std::string_view kName = "set-cookie:";
    if (line.size() < kName.size())
        return false;
    for (std::size_t i = 0; i < kName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i])
            return false;
    // The blank after the colon stays in the value: "Set-Cookie: a=b" gives " a=b".
    value = line.substr(kName.size());
    return true;
}

// libcurl hands over one complete header line per call, not NUL-terminated. Returning anything but
// n would abort the transfer.
std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* data) {
    auto* exchange = static_cast<Exchange*>(data);
    const std::size_t n = size * count;
    std::string_view line(bytes, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // The blank line that closes a header block is consumed here and never reaches the receiver.
    if (line.empty())
        return n;
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 200 OK": the status comes before its own line and the headers.
        const auto blank = line.find(' ');
        // Stays 0 when no number follows the blank. For "HTTP/1.1 200 OK" the blank is at index 8,
        // so parsing starts at 9 and stops at the next blank with 200.
        int status = 0;
        if (blank != std::string_view::npos)
            std::from_chars(line.data() + blank + 1, line.data() + line.size(), status);
        exchange->receiver.OnStatus(status);
    }
    // Cookies the server sets are kept for the next requests to its root.
    std::string_view cookie;
    if (SetCookieValue(line, cookie))
        QexSysSetCookieReader::Read(exchange->url.c_str(), cookie);
    exchange->receiver.OnHeaderLine(line);
    return n;
}

std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* data) {
    auto* exchange = static_cast<Exchange*>(data);
    const std::size_t n = size * count;
    // An empty chunk is not offered to the receiver: returning 0 means a refusal only when n is
    // above 0.
    if (n && !exchange->receiver.OnBody(bytes, n)) {
        exchange->refused = true;
        return 0; // stops the transfer
    }
    return n;
}

// libcurl calls this during the transfer, also while no data flows, so a cancel takes effect on a
// silent connection too. A nonzero answer aborts the transfer.
int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(data)->receiver.IsCancelled() ? 1 : 0;
}

struct HandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One handle per thread running exchanges, reset before each exchange; its connection cache lives on.
CURL* WorkerHandle() {
    thread_local std::unique_ptr<CURL, HandleDeleter> handle;
    if (!handle) {
        QexSysCurl::GlobalInit();
        handle.reset(curl_easy_init());
    } else {
        // Clears the options of the previous exchange, so that its HEAD or custom method cannot
        // carry over into this one, but keeps open connections.
        curl_easy_reset(handle.get());
    }
    return handle.get();
}

// The comma expression exists for its side effect, the installation during static initialization;
// the constant itself is just true.
const bool kInstalled =
    (QexAsyncHttpTransport::InstallDefault(std::make_shared<QexAsyncCurlTransport>()), true);

} // namespace

// Returns S_OK for a completed transfer whatever its HTTP status, since judging the status is left
// to the receiver. A time-out, a cancel, a refused chunk or a connection error gives E_FAIL.
HRESULT QexAsyncCurlTransport::Exchange(const QexAsyncHttpOutgoing& iRequest,
                                        QexAsyncHttpReceiver& iReceiver) {
    (void)kInstalled;
    CURL* h = WorkerHandle();
    if (!h)
        return E_OUTOFMEMORY;
    // "Expect:" keeps libcurl from waiting for a 100-continue before larger bodies.
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    for (const std::string& line : iRequest.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        // A failed append leaves the old list intact and still owned by headers, which frees it on
        // return.
        if (!grown)
            return E_OUTOFMEMORY;
        // Appending to a non-empty list returns the same head, so reset without release would free
        // the list just grown.
        headers.release();
        headers.reset(grown);
    }
    ::Exchange exchange{iReceiver, iRequest.url};
    curl_easy_setopt(h, CURLOPT_URL, iRequest.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(iRequest.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(iRequest.totalTimeoutMs));
    // libcurl keeps only the pointer, so the list must outlive curl_easy_perform.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &exchange);
    // Progress calls are off by default; without this line OnProgress would never run and a cancel
    // would go unnoticed between chunks.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &exchange);
    switch (iRequest.method) {
    case QexAsyncHttpRequest::GET:
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        break;
    case QexAsyncHttpRequest::HEAD:
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        break;
    case QexAsyncHttpRequest::POST:
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, iRequest.body.data());
        // The explicit size lets a body hold NUL bytes; libcurl would otherwise measure it with
        // strlen. The body is not copied and must stay alive during the transfer.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(iRequest.body.size()));
        break;
    default: {
        // Indexed by the numeric value of the request's method, so the order must follow that
        // enumeration; index 2 sends "PUT".
        static constexpr const char* kNames[] = {"POST", "GET", "PUT", "DELETE", "HEAD", "OPTIONS", "TRACE"};
        const int method = static_cast<int>(iRequest.method);
        if (method < 0 || method >= static_cast<int>(std::size(kNames)))
            return E_INVALIDARG;
        // Replaces only the method word. Without a body the request otherwise runs like a GET;
        // with one, like a POST.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, kNames[method]);
        if (!iRequest.body.empty()) {
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, iRequest.body.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(iRequest.body.size()));
        }
    }
    }
    const CURLcode code = curl_easy_perform(h);
    // The handle must not keep pointers into this exchange's data.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    return code == CURLE_OK ? S_OK : E_FAIL;
}
