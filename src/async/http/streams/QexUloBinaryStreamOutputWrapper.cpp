/*
 * Forwards Write and Flush to the wrapped binary stream, which must be non-null, and returns its
 * HRESULT unchanged.
 */
#include <havrel/QexUloBinaryStreamOutputWrapper.h>

QexUloBinaryStreamOutputWrapper::QexUloBinaryStreamOutputWrapper(QexIUloBinaryStream* iStream)
    : _stream(iStream) {}

HRESULT QexUloBinaryStreamOutputWrapper::Write(std::int64_t iSize, const void* iBytes) {
    return _stream->Write(iSize, iBytes);
}

HRESULT QexUloBinaryStreamOutputWrapper::Flush() {
    return _stream->Flush();
}
