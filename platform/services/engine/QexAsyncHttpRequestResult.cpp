/*
 * Keeps an HTTP answer as bytes and hands it out as a stream, telling a missing answer from an
 * empty one.
 */
#include <qex/QexAsyncHttpRequestResult.h>

#include <qex/QexUloMemoryBinaryStream.h>

QexAsyncHttpRequestResult::~QexAsyncHttpRequestResult() = default;

// An empty body still counts as an answer: GetHTTPFullAnswer then gives S_OK, a stream and size 0.
void QexAsyncHttpRequestResult::SetHTTPFullAnswer(std::string body) {
    _answer = std::move(body);
    _hasAnswer = true;
}

HRESULT QexAsyncHttpRequestResult::GetHTTPFullAnswer(QexIUloBinaryStream*& stream, std::int64_t& size) const {
    if (stream)
        return E_INVALIDARG;
    size = 0;
    if (!_hasAnswer)
        return S_FALSE;
    stream = new QexUloMemoryBinaryStream(_answer.data(), _answer.size());
    size = static_cast<std::int64_t>(_answer.size());
    return S_OK;
}
