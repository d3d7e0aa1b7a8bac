// Reads arbitrary bytes through the whole-stream JSON readers, as an HTTP answer body reaches them: both
// forms must refuse or accept without crashing, and the text reader must give back every byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexUloSR.h>

#include <havrel/QexUloBinaryStreamInputWrapper.h>
#include <havrel/QexUloIOUtils.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexUloSR<QexIUloBinaryStream> memory;
    memory.Attach(new QexUloMemoryBinaryStream(data, size, true));
    QexUloSR<QexIUloInputStream> stream;
    stream.Attach(new QexUloBinaryStreamInputWrapper(memory.Get(), nullptr));

    QexUloAny value;
    const HRESULT anyResult = QexUloIOUtils::ReadBytes(stream.Get(), value);
    if (anyResult != S_OK && !value.IsUnset())
        std::abort(); // a refused text leaves the emptied value empty
    QexUloJsonObject object;
    QexUloIOUtils::ReadBytes(stream.Get(), object);
    QexUloUTF8String text;
    if (QexUloIOUtils::ToString(stream.Get(), text) != S_OK || text.GetLengthInByte() != size)
        std::abort();
    return 0;
}
