#pragma once
// The response the HTTP client gives: its status line and entity (one reference held, may be null).
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpResponse.h>

class HAVREL_API QexUloBasicHttpResponse : public QexUloHttpResponse {
public:
    explicit QexUloBasicHttpResponse(const QexUloHttpStatusLine& iStatusLine);

    QexUloHttpEntity* GetEntity() const override;
    const QexUloHttpStatusLine& GetStatusLine() const override { return _statusLine; }
    // Holds a reference on the new entity and releases the previous one.
    void SetEntity(QexUloHttpEntity* iEntity) { _entity = iEntity; }
    void SetStatusLine(const QexUloHttpStatusLine& iStatusLine) { _statusLine = iStatusLine; }

protected:
    ~QexUloBasicHttpResponse() override = default;

private:
    QexUloHttpStatusLine _statusLine;
    QexUloSR<QexUloHttpEntity> _entity;
};
