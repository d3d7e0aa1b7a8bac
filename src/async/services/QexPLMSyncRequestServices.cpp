/*
 * Sends one HTTP request and waits for its answer on the calling thread, then replays the outcome
 * to a completion callback through a hand-built task context. ExecuteFallback turns the
 * instruction into URL, headers, method and body, has ExecuteXZUQQueries do the exchange, and
 * feeds the returned bytes to a parser prepared beforehand with the instruction's row definition.
 * Parser, result, extension and context are linked before the exchange, so the callback reaches
 * the outcome through the context alone. Nothing is kept between calls.
 */
#include "QexPLMSyncRequestServices.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <qex/KBZSysHTTPCommunication.h>
#include <qex/KBZSysTSGetArg.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>
#include <qex/QexSysMultiBuffer.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMSyncRequestToHttpArgs.h>
#include <havrel/QexUloHttpURLBuilder.h>

namespace {

constexpr const char* kPrefix = "QexPLMSyncRequestServices::ExecuteXZUQQueries - ";

// Hands the status back unchanged, so a failing step can trace and return in one statement; the
// message is built only while traces are active.
HRESULT Traced(HRESULT iResult, const char* iWhat) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("Sync_Send_Request", "Error", "ADP", (std::string(kPrefix) + iWhat).c_str());
    return iResult;
}

// The line without its trailing CR LF; a CR or LF left inside is refused by the connection.
QexUnicodeString WithoutLineEnd(const QexUnicodeString& iLine) {
    std::string text = iLine.str();
    // Loops because a line may end in several such characters: "Accept: x\r\n" loses two, and a
    // line made only of them becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

QexPLMSyncRequestServices::~QexPLMSyncRequestServices() = default;

HRESULT QexPLMSyncRequestServices::ExecuteXZUQQueries(const QexUnicodeString& iUrl,
                                                      const QexUloArray<QexUnicodeString>& iHeaders,
                                                      const QexUnicodeString& iMethod,
                                                      const QexUnicodeString& iBody, char*& oBuffer,
                                                      std::uint64_t& oLength) {
    // Both outputs are reset before any step can fail, so a caller may free the buffer whatever
    // the status.
    oBuffer = nullptr;
    oLength = 0;
    QexUloSR<KBZSysHTTPCommunication> http;
    http.Attach(new KBZSysHTTPCommunication(0));
    HRESULT hr = http->SetUrl(iUrl.c_str());
    if (FAILED(hr))
        return Traced(hr, "KBZSysHTTPCommunication::SetUrl has failed");
    if (FAILED(hr = http->SetMethod(iMethod)))
        return Traced(hr, "KBZSysHTTPCommunication::SetMethod has failed");
    if (FAILED(hr = http->BeginRequest()))
        return Traced(hr, "KBZSysHTTPCommunication::BeginRequest has failed");
    for (int i = 1; i <= iHeaders.Size(); ++i)
        if (FAILED(hr = http->AddRequestHeaders(WithoutLineEnd(iHeaders[i]), 0x40000000u)))
            return Traced(hr, "KBZSysHTTPCommunication::AddRequestHeaders has failed");
    if (FAILED(hr = http->Write(iBody.c_str(), iBody.str().size())))
        return Traced(hr, "KBZSysHTTPCommunication::Write has failed");
    if (FAILED(hr = http->EndRequest()))
        return Traced(hr, "KBZSysHTTPCommunication::EndRequest has failed");
    std::unique_ptr<QexSysMultiBuffer> buffer;
    std::uint64_t offset = 0;
    // S_OK from Read means more may follow and S_FALSE ends the answer, but the chunk delivered
    // with S_FALSE is still copied before the loop stops.
    do {
        char* chunk = nullptr;
        std::uint64_t length = 0;
        hr = http->Read(chunk, length);
        // Takes ownership before the status is looked at, so the chunk is freed on the failure
        // returns as well as after each copy.
        const std::unique_ptr<char, void (*)(void*)> owned(chunk, &std::free);
        if (hr != S_OK && hr != S_FALSE)
            return Traced(hr, "KBZSysHTTPCommunication::Read has failed");
        // Created at the first chunk that has bytes, with twice its length as the starting size;
        // an answer without bytes never creates it, and the output then stays null.
        if (!buffer && length)
            buffer = std::make_unique<QexSysMultiBuffer>(2 * length);
        if (length && buffer->CopyTo(offset, chunk, length) != length)
            return Traced(E_FAIL, "QexSysMultiBuffer::CopyTo has failed");
        // The next chunk lands right behind this one: after chunks of 100 and 50 bytes the offset
        // is 150.
        offset += length;
    } while (hr == S_OK);
    if (buffer) {
        const std::uint64_t size = buffer->GetSize();
        // One byte more than the answer is allocated for the closing zero, which oLength leaves
        // out.
        oBuffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
        if (!oBuffer)
            return Traced(E_OUTOFMEMORY, "has failed");
        buffer->CopyOut(oBuffer, size);
        oBuffer[size] = '\0';
        oLength = size;
    }
    return S_OK;
}

HRESULT QexPLMSyncRequestServices::ExecuteFallback(const xZUQRequest::Args& iArgs,
                                                   QexIAsyncTaskCompletionCallBackBase* iCallback) {
    // This return and the next two leave before the context exists, so the callback isn't called;
    // from the exchange on, it is called even on failure.
    if (!QEX_CHECK(iCallback))
        return E_INVALIDARG;
    QexUnicodeString root;
    HRESULT hr = KBZSysTSGetArg("Url", root);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloHttpURLBuilder builder(root);
    builder.Append("/ivyr/services/xzuq");
    const QexUnicodeString url = builder.Build();
    QexUloArray<QexUnicodeString> headers;
    QexUnicodeString method, body;
    QexA5::CsvRowDefinition* definition = nullptr;
    hr = QexPLMSyncRequestToHttpArgs::Convert(iArgs, headers, method, body, definition);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloSR<QexA5TclParser> parser;
    parser.Attach(new QexA5TclParser);
    QexUloList<QexA5::CsvRowDefinition> definitions;
    definitions.Append(definition);
    parser->Configure(definitions);
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPFullHeaders("");
    result->SetQexA5Parser(parser.Get());
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result.Get());
    QexAsyncTaskContextBase_NG context;
    context.SetCompletion(true);
    context.SetExtension(extension.Get());
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetOutcome(0);
    // Starts as not run and is replaced only after both exchange and parse succeed, so either
    // failure reaches the callback without further handling.
    context.SetStatus(QexAsyncTaskContextBase_NG::kStatusNotRun);
    char* answer = nullptr;
    std::uint64_t length = 0;
    hr = ExecuteXZUQQueries(url, headers, method, body, answer, length);
    const std::unique_ptr<char, void (*)(void*)> owned(answer, &std::free);
    if (SUCCEEDED(hr)) {
        // A null answer is passed as an empty text of length 0, so the parser still gets its one
        // and final chunk.
        hr = parser->ScanChunk(answer ? answer : "", static_cast<std::size_t>(length), true);
        if (SUCCEEDED(hr)) {
            result->SetHTTPStatus(200);
            context.SetStatus(0);
        }
    }
    // The context lives on this stack frame, so the pointer is valid only during the call; the
    // callback must not keep it.
    iCallback->OnTaskCompleted(&context);
    return hr;
}
