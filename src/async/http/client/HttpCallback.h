#pragma once
// Completion callback of the HTTP client: keeps the whole answer and the HTTP status of the one task it
// is given to. Without an answer the status stays 456.
#include <cstdint>

#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>

#include <havrel/HavrelApi.h>

class HAVREL_API HttpCallback : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    static constexpr std::int32_t kNoAnswerStatus = 456;

    HttpCallback() = default;

    // Reads the task's answer: the whole body (followed by a NUL byte) and the status. A context without
    // an HTTP result, or an answer stream that gives fewer bytes than it announces, counts as no answer
    // (failed check).
    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

    std::int32_t GetStatus() const { return _status; }
    std::int64_t GetLength() const { return _length; }
    const char* GetBuffer() const { return _buffer; }
    // Hands the answer buffer (C heap, or null) and its length to the caller; the callback then holds none.
    char* TakeAnswer(std::int64_t& oLength);

protected:
    ~HttpCallback() override;

private:
    char* _buffer = nullptr;
    std::int64_t _length = 0;
    std::int32_t _status = kNoAnswerStatus;
};
