/*
 * Drains an input stream in two steps: StreamSize learns the size, then ReadWhole rewinds and
 * fetches that many bytes with a single Read. ReadAll joins both over a malloc'd buffer for the
 * ReadBytes overloads, while ToString runs them straight into a string's payload. The stream must
 * therefore support seeking, and its position is not put back after the content has been read.
 */
#include <havrel/QexUloIOUtils.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include <qex/QexCheck.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloSR.h>
#include <qex/QexWUloBinaryStream.h>

namespace {

// The input stream seen as a platform binary stream, so that its size is asked through the platform's
// reader; the size of a stream that cannot tell it is found by seeking to its end.
class InputAsBinaryStream : public QexIUloBinaryStream {
public:
    explicit InputAsBinaryStream(QexIUloInputStream* input) : _input(input) {}

    HRESULT Seek(int origin, std::int64_t offset) override { return _input->Seek(origin, offset); }
    HRESULT Read(std::int64_t size, void* bytes, std::int64_t& read) override {
        return _input->Read(size, bytes, read);
    }
    HRESULT Write(std::int64_t, const void*) override { return E_NOTIMPL; }
    HRESULT GetCurrentPosition(std::int64_t& position) override {
        return _input->GetCurrentPosition(position);
    }
    HRESULT Flush() override { return _input->Flush(); }
    // Measures by moving: from position 10 in a 50-byte stream, it seeks to the end, reads 50
    // there and returns to 10. The size is written only when every step succeeded.
    HRESULT GetSize(std::int64_t& size) override {
        std::int64_t position = 0;
        HRESULT hr = _input->GetCurrentPosition(position);
        if (FAILED(hr))
            return hr;
        std::int64_t end = 0;
        hr = _input->Seek(SeekEnd, 0);
        if (SUCCEEDED(hr))
            hr = _input->GetCurrentPosition(end);
        // Runs even when measuring failed, so that the stream is put back if it can be. The
        // measuring error is tested first and wins over an error from this seek.
        const HRESULT back = _input->Seek(SeekBegin, position);
        if (FAILED(hr))
            return hr;
        if (FAILED(back))
            return back;
        size = end;
        return S_OK;
    }

private:
    ~InputAsBinaryStream() override = default;
    QexIUloInputStream* _input; // the caller's, alive for the whole read
};

HRESULT StreamSize(QexIUloInputStream* stream, std::int64_t& size) {
    QexUloSR<QexIUloBinaryStream> binary;
    binary.Attach(new InputAsBinaryStream(stream));
    QexWUloBinaryStream reader(binary.Get());
    const HRESULT hr = reader.GetSize(size);
    // A negative size is refused even with a successful HRESULT. Otherwise -1, cast to size_t and
    // increased by one in ReadAll, would wrap to a request for 0 bytes.
    if (FAILED(hr) || size < 0) {
        QEX_CHECK(SUCCEEDED(hr) && size >= 0);
        return FAILED(hr) ? hr : E_FAIL;
    }
    return S_OK;
}

// Reads the whole content, from the start, into bytes (size bytes of room).
HRESULT ReadWhole(QexIUloInputStream* stream, std::int64_t size, char* bytes) {
    HRESULT hr = stream->Seek(QexIUloBinaryStream::SeekBegin, 0);
    if (FAILED(hr)) {
        QEX_CHECK(SUCCEEDED(hr));
        return hr;
    }
    std::int64_t read = 0;
    // An empty stream is not read at all: read stays 0, matches size, and the result is S_OK.
    hr = size > 0 ? stream->Read(size, bytes, read) : S_OK;
    if (FAILED(hr)) {
        QEX_CHECK(SUCCEEDED(hr));
        return hr;
    }
    // A short read is not resumed: 60 bytes delivered out of 100 give E_FAIL, so the stream has to
    // deliver everything in one call.
    if (!QEX_CHECK(read == size))
        return E_FAIL;
    return S_OK;
}

// Pairs with the malloc in ReadAll; the default deleter of unique_ptr would use delete, which is
// undefined for such memory.
struct FreeBytes {
    void operator()(char* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<char, FreeBytes>;

HRESULT ReadAll(QexIUloInputStream* stream, Bytes& bytes, std::int64_t& length) {
    std::int64_t size = 0;
    HRESULT hr = StreamSize(stream, size);
    if (FAILED(hr))
        return hr;
    // The extra byte holds the final NUL. It also means that an empty stream asks for 1 byte, so a
    // null result is a real lack of memory and not malloc's answer to 0.
    Bytes buffer(static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1)));
    if (!buffer)
        return E_OUTOFMEMORY;
    hr = ReadWhole(stream, size, buffer.get());
    if (FAILED(hr))
        return hr;
    buffer.get()[size] = '\0';
    bytes = std::move(buffer);
    length = size;
    return S_OK;
}

} // namespace

HRESULT QexUloIOUtils::ReadBytes(QexIUloInputStream* iStream, char*& oBytes, std::int64_t& oLength) {
    if (!iStream)
        return E_INVALIDARG;
    Bytes bytes;
    std::int64_t length = 0;
    const HRESULT hr = ReadAll(iStream, bytes, length);
    if (FAILED(hr))
        return hr;
    // Without release, the buffer would be freed on return and the caller left with a dangling
    // pointer.
    oBytes = bytes.release();
    oLength = length;
    return S_OK;
}

HRESULT QexUloIOUtils::ReadBytes(QexIUloInputStream* iStream, QexUloAny& oValue) {
    if (!iStream)
        return E_INVALIDARG;
    oValue = QexUloAny();
    Bytes bytes;
    std::int64_t length = 0;
    const HRESULT hr = ReadAll(iStream, bytes, length);
    if (FAILED(hr))
        return hr;
    return QexUloJson::ParseLargeJsonString(std::string_view(bytes.get(), static_cast<std::size_t>(length)),
                                            oValue);
}

HRESULT QexUloIOUtils::ReadBytes(QexIUloInputStream* iStream, QexUloJsonObject& oObject) {
    if (!iStream)
        return E_INVALIDARG;
    Bytes bytes;
    std::int64_t length = 0;
    const HRESULT hr = ReadAll(iStream, bytes, length);
    if (FAILED(hr))
        return hr;
    // The object is first touched here, so a failed read leaves it as it was, unlike the any-value
    // overload.
    return oObject.LoadFromString(std::string_view(bytes.get(), static_cast<std::size_t>(length)));
}

HRESULT QexUloIOUtils::ToString(QexIUloInputStream* iStream, QexUloUTF8String& oText) {
    if (!iStream)
        return E_INVALIDARG;
    std::int64_t size = 0;
    HRESULT hr = StreamSize(iStream, size);
    if (FAILED(hr))
        return hr;
    QexUloUTF8String text;
    char* payload = text.AllocatePayload(static_cast<std::size_t>(size));
    if (!payload)
        return E_OUTOFMEMORY;
    hr = ReadWhole(iStream, size, payload);
    if (FAILED(hr))
        return hr;
    // The text is built in a local and moved out last, so a failure above leaves oText unchanged.
    oText = std::move(text);
    return S_OK;
}
