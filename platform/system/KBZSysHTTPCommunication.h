#pragma once
// The system library's blocking HTTP connection: one request at a time, sent and read on the caller's
// thread. Sequence: SetUrl, SetMethod, BeginRequest, AddRequestHeaders per line, Write, EndRequest (runs
// the exchange), then Read until S_FALSE. The exchange speaks HTTP/1.1 over http or https only, within
// a connect time-out and a total time-out, and fails unless the server answers 200, so that an error
// page is never taken for an answer. Header lines are sent without their trailing CR LF; a line that
// still holds a CR or LF is refused (it would start another header).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <qex/QexBaseUnknown.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class KBZSysHTTPCommunication : public QexBaseUnknown {
public:
    static constexpr long kDefaultConnectTimeoutMs = 10000;
    static constexpr long kDefaultTotalTimeoutMs = 120000;

    // The mode is kept for callers that pass one; 0 is the only mode.
    explicit KBZSysHTTPCommunication(int iMode = 0);
    KBZSysHTTPCommunication(const KBZSysHTTPCommunication&) = delete;
    KBZSysHTTPCommunication& operator=(const KBZSysHTTPCommunication&) = delete;

    // E_INVALIDARG for a null or empty URL.
    HRESULT SetUrl(const char* iUrl);
    // "GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "TRACE", "PATCH"; E_INVALIDARG otherwise.
    HRESULT SetMethod(const QexUnicodeString& iMethod);
    // Starts a new request (forgets the previous headers, body and answer). E_UNEXPECTED without a URL
    // and a method.
    HRESULT BeginRequest();
    // One header line, "Name: value" with or without its CR LF; the flags are not read.
    HRESULT AddRequestHeaders(const QexUnicodeString& iLine, unsigned int iFlags);
    // Appends to the body.
    HRESULT Write(const void* iBytes, std::uint64_t iLength);
    // Runs the exchange: S_OK for a 200 answer, E_FAIL for no answer, a time-out or another status.
    HRESULT EndRequest();
    // Hands out the next chunk of the answer (C heap; the caller frees it) with S_OK, then a null chunk
    // of length 0 with S_FALSE when none is left. E_UNEXPECTED before a successful EndRequest.
    HRESULT Read(char*& oChunk, std::uint64_t& oLength);

    void SetTimeouts(long iConnectMs, long iTotalMs);
    // The status of the last exchange (0 when no answer came).
    long GetStatusCode() const { return _status; }

protected:
    ~KBZSysHTTPCommunication() override = default;

private:
    enum class State { Idle, Building, Answered, Failed };
    static std::size_t OnBytes(char* bytes, std::size_t size, std::size_t count, void* self);

    std::string _url;
    std::string _method;
    std::vector<std::string> _headers;
    std::string _body;
    std::deque<std::string> _chunks;
    long _connectTimeoutMs = kDefaultConnectTimeoutMs;
    long _totalTimeoutMs = kDefaultTotalTimeoutMs;
    long _status = 0;
    State _state = State::Idle;
};
