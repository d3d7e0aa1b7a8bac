/*
 * Collects the outcome of one HTTP task. OnTaskCompleted copies the engine's answer stream into a
 * C heap buffer and only then replaces buffer, length and status together, so any early return
 * leaves the earlier state untouched. TakeAnswer later moves the buffer out, while the status
 * stays readable.
 */
#include <havrel/HttpCallback.h>

#include <cstdlib>
#include <string>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloSR.h>

HttpCallback::~HttpCallback() {
    std::free(_buffer);
}

char* HttpCallback::TakeAnswer(std::int64_t& oLength) {
    oLength = _length;
    _length = 0;
    char* buffer = _buffer;
    _buffer = nullptr;
    return buffer;
}

HRESULT HttpCallback::OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) {
    QexAsyncHttpRequestResult* result = iContext ? iContext->GetHttpResult() : nullptr;
    if (!QEX_CHECK(result))
        return S_OK;
    QexIUloBinaryStream* raw = nullptr;
    std::int64_t size = 0;
    result->GetHTTPFullAnswer(raw, size);
    QexUloSR<QexIUloBinaryStream> stream;
    stream.Attach(raw);
    if (!stream)
        return S_OK;

    // One byte more than the answer for the closing NUL: a 5-byte answer takes 6 bytes, with the
    // NUL at index 5 and a length of 5.
    char* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
    if (!buffer)
        return E_OUTOFMEMORY;
    std::int64_t read = 0;
    const HRESULT hr = size > 0 ? stream->Read(size, buffer, read) : S_OK;
    if (!QEX_CHECK(SUCCEEDED(hr) && read == size)) {
        std::free(buffer);
        return S_OK;
    }
    buffer[size] = '\0';
    std::free(_buffer);
    _buffer = buffer;
    _length = size;
    _status = result->GetHTTPStatus();
    if (_status != 200 && QexEktXmlTraces::IsActive()) {
        const std::string text =
            "HttpCallback::OnTaskCompleted - Request execution failed - http error code: " +
            std::to_string(_status);
        QexEktXmlTraces::Write("HTTP", "Error", "ADP", text.c_str());
    }
    return S_OK;
}
