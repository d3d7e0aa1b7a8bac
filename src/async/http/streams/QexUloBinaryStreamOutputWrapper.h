#pragma once
// Exposes a platform binary stream as an output stream.
#include <qex/QexIUloBinaryStream.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIUloOutputStream.h>

class HAVREL_API QexUloBinaryStreamOutputWrapper : public QexIUloOutputStream {
public:
    // Holds one reference on the stream.
    explicit QexUloBinaryStreamOutputWrapper(QexIUloBinaryStream* iStream);
    // Copies share the stream.
    QexUloBinaryStreamOutputWrapper(const QexUloBinaryStreamOutputWrapper& other) = default;
    QexUloBinaryStreamOutputWrapper& operator=(const QexUloBinaryStreamOutputWrapper& other) = default;

    HRESULT Write(std::int64_t iSize, const void* iBytes) override;
    HRESULT Flush() override;

protected:
    ~QexUloBinaryStreamOutputWrapper() override = default;

private:
    QexUloSR<QexIUloBinaryStream> _stream;
};
