/*
 * Forwards each input-stream call to the wrapped binary stream and returns its HRESULT unchanged.
 * No position is kept here, so reading through one copy of the wrapper also moves the others. The
 * stream must be non-null; the buffer is only held, never read.
 */
#include <havrel/QexUloBinaryStreamInputWrapper.h>

QexUloBinaryStreamInputWrapper::QexUloBinaryStreamInputWrapper(QexIUloBinaryStream* iStream,
                                                               QexPLMUloSharedBuffer* iBuffer)
    : _stream(iStream), _buffer(iBuffer) {}

HRESULT QexUloBinaryStreamInputWrapper::Seek(int iOrigin, std::int64_t iOffset) {
    return _stream->Seek(iOrigin, iOffset);
}

HRESULT QexUloBinaryStreamInputWrapper::Read(std::int64_t iSize, void* oBytes, std::int64_t& oRead) {
    return _stream->Read(iSize, oBytes, oRead);
}

HRESULT QexUloBinaryStreamInputWrapper::GetCurrentPosition(std::int64_t& oPosition) {
    return _stream->GetCurrentPosition(oPosition);
}

HRESULT QexUloBinaryStreamInputWrapper::Flush() {
    return _stream->Flush();
}
