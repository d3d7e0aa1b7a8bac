#pragma once
// Exposes a platform binary stream as an input stream. It may also hold the shared buffer whose memory
// the stream reads, so that the memory lives as long as the stream.
#include <qex/QexIUloBinaryStream.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIUloInputStream.h>
#include <havrel/QexPLMUloSharedBuffer.h>

class HAVREL_API QexUloBinaryStreamInputWrapper : public QexIUloInputStream {
public:
    // Holds one reference on each (the buffer may be null).
    QexUloBinaryStreamInputWrapper(QexIUloBinaryStream* iStream, QexPLMUloSharedBuffer* iBuffer);
    // Copies share the stream and the buffer.
    QexUloBinaryStreamInputWrapper(const QexUloBinaryStreamInputWrapper& other) = default;
    QexUloBinaryStreamInputWrapper& operator=(const QexUloBinaryStreamInputWrapper& other) = default;

    HRESULT Seek(int iOrigin, std::int64_t iOffset) override;
    HRESULT Read(std::int64_t iSize, void* oBytes, std::int64_t& oRead) override;
    HRESULT GetCurrentPosition(std::int64_t& oPosition) override;
    HRESULT Flush() override;

protected:
    ~QexUloBinaryStreamInputWrapper() override = default;

private:
    QexUloSR<QexIUloBinaryStream> _stream;
    QexUloSR<QexPLMUloSharedBuffer> _buffer;
};
