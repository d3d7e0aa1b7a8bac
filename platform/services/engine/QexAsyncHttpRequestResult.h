#pragma once
// The result of one HTTP task (QexAsyncHttpRequest::Result): the status, the full response headers,
// the full answer and the request's row parser. The engine builds one whenever a response came back;
// the synchronous fallback builds one itself.
#include <cstdint>
#include <string>
#include <string_view>

#include <qex/QexA5Parser.h>
#include <qex/QexHResult.h>
#include <qex/QexIUloBinaryStream.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloSharable.h>

class QexAsyncHttpRequestResult : public QexUloSharable {
public:
    QexAsyncHttpRequestResult() = default;
    ~QexAsyncHttpRequestResult() override;

    int GetHTTPStatus() const { return _status; }
    void SetHTTPStatus(int iStatus) { _status = iStatus; }
    // Status line and header lines of the response, each ending in CR LF.
    const std::string& GetHTTPFullHeaders() const { return _headers; }
    void SetHTTPFullHeaders(std::string iHeaders) { _headers = std::move(iHeaders); }

    // The answer body. Without one (nothing came back), GetHTTPFullAnswer gives no stream.
    void SetHTTPFullAnswer(std::string iBody);
    bool HasHTTPFullAnswer() const { return _hasAnswer; }
    const std::string& GetHTTPFullAnswerBytes() const { return _answer; }
    // A new stream over the answer with one reference for the caller, and its size: S_OK. Without an
    // answer: S_FALSE, a null stream and size 0. E_INVALIDARG when oStream is not null on entry.
    HRESULT GetHTTPFullAnswer(QexIUloBinaryStream*& oStream, std::int64_t& oSize) const;

    // The row parser that read the answer (one reference held), or null.
    QexA5Parser* GetQexA5Parser() const { return _parser.Get(); }
    void SetQexA5Parser(QexA5Parser* iParser) { _parser = iParser; }

private:
    int _status = 0;
    std::string _headers;
    std::string _answer;
    bool _hasAnswer = false;
    QexUloSR<QexA5Parser> _parser;
};
