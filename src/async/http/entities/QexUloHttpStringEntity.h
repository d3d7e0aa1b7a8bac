#pragma once
// A body held whole in memory, in one shared buffer (or none). Repeatable, not streaming.
#include <qex/QexUloSR.h>
#include <qex/QexUloUTF8String.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMUloSharedBuffer.h>
#include <havrel/QexUloAbstractHttpEntity.h>
#include <havrel/QexUloHttpContentType.h>

class HAVREL_API QexUloHttpStringEntity : public QexUloAbstractHttpEntity {
public:
    // No body.
    QexUloHttpStringEntity() = default;
    // A copy of the text, labelled "text/plain; charset=UTF-8".
    explicit QexUloHttpStringEntity(const QexUloUTF8String& iText);
    // A copy of the text, labelled with the given content type.
    QexUloHttpStringEntity(const QexUloUTF8String& iText, const QexUloHttpContentType& iType);
    // The text in UTF-8, labelled "text/plain; charset=UTF-8".
    explicit QexUloHttpStringEntity(const QexUnicodeString& iText);

    void MoveContent(HttpCallback* iCallback) override;
    HRESULT GetContent(QexIUloInputStream*& oStream) override;
    std::int64_t GetContentLength() const override;
    bool IsRepeatable() const override { return true; }
    bool IsStreaming() const override { return false; }

protected:
    ~QexUloHttpStringEntity() override = default;

private:
    void SetBody(const char* iBytes, std::size_t iLength);
    void SetType(const QexUloHttpContentType& iType);

    QexUloSR<QexPLMUloSharedBuffer> _body;
};
