/*
 * Stores what describes an HTTP body and leaves the bytes to derived classes, which still have to
 * supply the content, its length and the way it is taken over. The setters store their values
 * unchecked, and the headers are returned as copies, so changing one does not alter the entity.
 */
#pragma once
// An entity with its content-encoding and content-type headers (null headers at first) and its chunked
// flag.
#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpEntity.h>
#include <havrel/QexUloHttpHeader.h>

class HAVREL_API QexUloAbstractHttpEntity : public QexUloHttpEntity {
public:
    QexUloHttpHeader GetContentEncoding() const override { return _contentEncoding; }
    QexUloHttpHeader GetContentType() const override { return _contentType; }
    bool IsChunked() const override { return _chunked; }

    void SetContentEncoding(const QexUloHttpHeader& iHeader) { _contentEncoding = iHeader; }
    void SetContentType(const QexUloHttpHeader& iHeader) { _contentType = iHeader; }
    void SetChunked(bool iChunked) { _chunked = iChunked; }

protected:
    QexUloAbstractHttpEntity() = default;
    ~QexUloAbstractHttpEntity() override = default;

private:
    QexUloHttpHeader _contentEncoding;
    QexUloHttpHeader _contentType;
    bool _chunked = false;
};
