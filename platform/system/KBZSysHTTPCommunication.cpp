/*
 * Collects a request in memory, runs it in one blocking libcurl call and queues the answer's
 * chunks for reading. The state decides what is allowed: headers and body only while Building,
 * reading only once Answered. EndRequest uses a fresh handle each time, so no connection or option
 * carries over between requests.
 */
#include <qex/KBZSysHTTPCommunication.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <curl/curl.h>

#include <qex/QexSysCurl.h>

namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

KBZSysHTTPCommunication::KBZSysHTTPCommunication(int) {}

// A refused URL leaves the one set before in place.
HRESULT KBZSysHTTPCommunication::SetUrl(const char* iUrl) {
    if (!iUrl || !*iUrl)
        return E_INVALIDARG;
    _url = iUrl;
    return S_OK;
}

HRESULT KBZSysHTTPCommunication::SetMethod(const QexUnicodeString& iMethod) {
    static constexpr std::array<std::string_view, 8> kMethods = {"GET",  "POST",    "PUT",   "DELETE",
                                                                 "HEAD", "OPTIONS", "TRACE", "PATCH"};
    for (const std::string_view method : kMethods)
        if (iMethod == method) {
            _method = method;
            return S_OK;
        }
    return E_INVALIDARG;
}

// Allowed in any state, so it also abandons a request being built or an answer not fully read.
// URL, method and time-outs are kept for the new request.
HRESULT KBZSysHTTPCommunication::BeginRequest() {
    if (_url.empty() || _method.empty())
        return E_UNEXPECTED;
    _headers.clear();
    _body.clear();
    _chunks.clear();
    _status = 0;
    _state = State::Building;
    return S_OK;
}

HRESULT KBZSysHTTPCommunication::AddRequestHeaders(const QexUnicodeString& iLine, unsigned int) {
    if (_state != State::Building)
        return E_UNEXPECTED;
    std::string_view line = iLine;
    if (line.ends_with("\r\n"))
        line.remove_suffix(2);
    // Refuses an empty line, an empty name (":x"), a line without a colon, and an inner line break
    // such as "A: 1\r\nB: 2".
    if (line.empty() || line.find_first_of("\r\n") != std::string_view::npos || line.find(':') == 0 ||
        line.find(':') == std::string_view::npos)
        return E_INVALIDARG;
    _headers.emplace_back(line);
    return S_OK;
}

HRESULT KBZSysHTTPCommunication::Write(const void* iBytes, std::uint64_t iLength) {
    if (_state != State::Building)
        return E_UNEXPECTED;
    // A null pointer is accepted only with length 0, which adds nothing.
    if (iLength && !iBytes)
        return E_INVALIDARG;
    _body.append(static_cast<const char*>(iBytes), static_cast<std::size_t>(iLength));
    return S_OK;
}

std::size_t KBZSysHTTPCommunication::OnBytes(char* bytes, std::size_t size, std::size_t count, void* self) {
    const std::size_t n = size * count;
    // Empty deliveries are not queued, so each chunk Read hands out holds at least one byte.
    if (n)
        static_cast<KBZSysHTTPCommunication*>(self)->_chunks.emplace_back(bytes, n);
    return n;
}

void KBZSysHTTPCommunication::SetTimeouts(long iConnectMs, long iTotalMs) {
    _connectTimeoutMs = iConnectMs;
    _totalTimeoutMs = iTotalMs;
}

HRESULT KBZSysHTTPCommunication::EndRequest() {
    if (_state != State::Building)
        return E_UNEXPECTED;
    // Set before anything can go wrong, so that every early return leaves the request Failed: Read
    // and a second EndRequest are then refused until BeginRequest.
    _state = State::Failed;
    QexSysCurl::GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return E_OUTOFMEMORY;
    CURL* h = handle.get();

    // "Expect:" keeps libcurl from waiting for a 100-continue before larger bodies.
    std::unique_ptr<curl_slist, CurlDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    for (const std::string& line : _headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown)
            return E_OUTOFMEMORY;
        // The grown list has the same head as the old one; reset alone would free it.
        headers.release();
        headers.reset(grown);
    }

    curl_easy_setopt(h, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, _connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, _totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &KBZSysHTTPCommunication::OnBytes);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    if (_method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (_method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // POST needs no custom name, since setting the post fields already selects it.
        if (_method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, _method.c_str());
        // A POST is sent with its body even when that is empty, as length 0; the other methods
        // carry a body only if one was written.
        if (_method == "POST" || !_body.empty()) {
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, _body.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
        }
    }

    const CURLcode code = curl_easy_perform(h);
    // Read before the result is judged, so the caller can still see a status such as 404 after
    // E_FAIL.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &_status);
    // Only 200 passes; 201 or 204 fail too, and the chunks received so far are dropped.
    if (code != CURLE_OK || _status != 200) {
        _chunks.clear();
        return E_FAIL;
    }
    _state = State::Answered;
    return S_OK;
}

HRESULT KBZSysHTTPCommunication::Read(char*& oChunk, std::uint64_t& oLength) {
    if (_state != State::Answered)
        return E_UNEXPECTED;
    oChunk = nullptr;
    oLength = 0;
    if (_chunks.empty())
        return S_FALSE;
    const std::string& chunk = _chunks.front();
    // One extra byte for a closing NUL, which oLength does not count: a 5-byte chunk takes 6
    // bytes.
    oChunk = static_cast<char*>(std::malloc(chunk.size() + 1));
    // The chunk is still queued at this point, so the caller may try Read again.
    if (!oChunk)
        return E_OUTOFMEMORY;
    std::memcpy(oChunk, chunk.data(), chunk.size());
    oChunk[chunk.size()] = '\0';
    oLength = chunk.size();
    _chunks.pop_front();
    return S_OK;
}
