#pragma once
// The body of an HTTP message.
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIUloInputStream.h>
#include <havrel/QexUloHttpHeader.h>

class HttpCallback;

class HAVREL_API QexUloHttpEntity : public QexUloSharable {
public:
    // Takes over the answer a completed HTTP task left in the callback (nothing happens for null).
    virtual void MoveContent(HttpCallback* iCallback) = 0;
    // A new input stream over the body, one reference for the caller; oStream must be null on entry.
    virtual HRESULT GetContent(QexIUloInputStream*& oStream) = 0;
    virtual QexUloHttpHeader GetContentEncoding() const = 0;
    virtual QexUloHttpHeader GetContentType() const = 0;
    virtual std::int64_t GetContentLength() const = 0;
    virtual bool IsRepeatable() const = 0;
    virtual bool IsStreaming() const = 0;
    virtual bool IsChunked() const = 0;

protected:
    QexUloHttpEntity() = default;
    ~QexUloHttpEntity() override = default;
};
