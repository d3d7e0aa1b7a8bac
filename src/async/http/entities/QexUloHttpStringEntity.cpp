/*
 * Keeps a body in a shared, reference-counted buffer that is filled either from a text at
 * construction or from a finished HTTP task through MoveContent. GetContent opens a new stream
 * over the same bytes on each call, which is what makes the body repeatable. Replacing the body
 * swaps the buffer and does not change its bytes, so streams opened earlier keep reading the old
 * one.
 */
#include <havrel/QexUloHttpStringEntity.h>

#include <cstdlib>
#include <cstring>

#include <qex/QexIVDStringHelper.h>
#include <qex/QexUloMemoryBinaryStream.h>

#include <havrel/HttpCallback.h>
#include <havrel/QexUloBinaryStreamInputWrapper.h>
#include <havrel/QexUloHttpConstants.h>

QexUloHttpStringEntity::QexUloHttpStringEntity(const QexUloUTF8String& iText)
    : QexUloHttpStringEntity(iText, QexUloHttpContentType::CreateTextPlain()) {}

QexUloHttpStringEntity::QexUloHttpStringEntity(const QexUloUTF8String& iText,
                                               const QexUloHttpContentType& iType) {
    SetType(iType);
    SetBody(iText.GetPayload(), iText.GetLengthInByte());
}

QexUloHttpStringEntity::QexUloHttpStringEntity(const QexUnicodeString& iText) {
    SetType(QexUloHttpContentType::CreateTextPlain());
    char* bytes = nullptr;
    std::int64_t length = 0;
    if (SUCCEEDED(QexIVDStringHelper::ConvertToUTF8(iText, bytes, length)))
        _body.Attach(new QexPLMUloSharedBuffer(bytes, length));
}

void QexUloHttpStringEntity::SetType(const QexUloHttpContentType& iType) {
    SetContentType(QexUloHttpHeader(QexUloHttpConstants::s().ContentType, iType.ToString()));
}

// For a 5-byte text, 6 bytes are allocated and the buffer's length is 5; the NUL is never counted.
void QexUloHttpStringEntity::SetBody(const char* iBytes, std::size_t iLength) {
    // One NUL byte beyond the length, so that the body reads as a C text too.
    char* bytes = static_cast<char*>(std::malloc(iLength + 1));
    if (!bytes)
        return;
    std::memcpy(bytes, iBytes, iLength);
    bytes[iLength] = '\0';
    _body.Attach(new QexPLMUloSharedBuffer(bytes, static_cast<std::int64_t>(iLength)));
}

// Any earlier body is replaced, even when the callback holds no answer and gives null with length
// 0. The content headers are not touched.
void QexUloHttpStringEntity::MoveContent(HttpCallback* iCallback) {
    if (!iCallback)
        return;
    std::int64_t length = 0;
    char* bytes = iCallback->TakeAnswer(length);
    _body.Attach(new QexPLMUloSharedBuffer(bytes, length));
}

HRESULT QexUloHttpStringEntity::GetContent(QexIUloInputStream*& oStream) {
    if (oStream)
        return E_INVALIDARG;
    // Without a body the stream is built over null and length 0, so the caller gets a stream
    // rather than an error.
    const char* bytes = _body ? _body->GetBuffer() : nullptr;
    const std::size_t length = _body ? static_cast<std::size_t>(_body->GetLength()) : 0;
    // The stream reads the shared bytes in place; the wrapper keeps them alive.
    QexUloSR<QexIUloBinaryStream> memory;
    memory.Attach(new QexUloMemoryBinaryStream(bytes, length, true));
    oStream = new QexUloBinaryStreamInputWrapper(memory.Get(), _body.Get());
    return S_OK;
}

std::int64_t QexUloHttpStringEntity::GetContentLength() const {
    return _body ? _body->GetLength() : 0;
}
