// Feeds arbitrary bytes to the stream-descriptor reader. No input may crash or read out of bounds; a
// refused record leaves the out pointer null; a descriptor that was read and streams again reads back
// equivalent, and streams to the same bytes the second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <havrel/QexPLMStreamDescriptor.h>
#include <qex/QexBaseUnknown_var.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMStreamDescriptorKeys.h>
#include <qex/QexUloErrorLogCapture.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloMemoryBinaryStream.h>

namespace {

std::string Bytes(QexWUloBinaryStream& s) {
    std::int64_t size = 0, read = 0;
    s.GetSize(size);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    s.Seek(QexIUloBinaryStream::SeekBegin, 0);
    s.Read(size, bytes.data(), read);
    return bytes;
}

void CheckRoundTrip(const QexPLMStreamDescriptor& read) {
    QexWUloBinaryStream first;
    if (QexPLMStreamDescriptor::Stream(read, first) != S_OK)
        return; // an empty late type, for one, is refused
    first.Seek(QexIUloBinaryStream::SeekBegin, 0);
    QexPLMStreamDescriptor* again = nullptr;
    if (QexPLMStreamDescriptor::Unstream(first, again) != S_OK || !again)
        std::abort();
    QexWUloBinaryStream second;
    const bool same = again->isEquivalent(read) == S_OK &&
                      QexPLMStreamDescriptor::Stream(*again, second) == S_OK && Bytes(first) == Bytes(second);
    again->Release();
    if (!same)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QexCheckCapture* checks = new QexCheckCapture(true);
    static QexUloErrorLogCapture* log = new QexUloErrorLogCapture(true);
    // The keys a reader may make for the process, made before the pool is counted.
    QexUloKeyString::Invalid();
    sd_keys();
    const std::size_t pool = QexUloKeyString::PoolSize();
    {
        QexBaseUnknown_var hold;
        auto* memory = new QexUloMemoryBinaryStream(data, size, true);
        hold.Attach(memory);
        QexWUloBinaryStream s(memory);
        QexPLMStreamDescriptor* read = nullptr;
        const HRESULT hr = QexPLMStreamDescriptor::Unstream(s, read);
        if (FAILED(hr) != (read == nullptr))
            std::abort();
        if (read) {
            CheckRoundTrip(*read);
            read->Release();
        }
    }
    checks->Clear();
    log->Clear();
    if (QexUloKeyString::PoolSize() != pool)
        std::abort();
    return 0;
}
