// Feeds arbitrary bytes to every typed reader of the binary stream. No input may read out of bounds,
// crash or allocate beyond what the bytes can hold; an any-value that reads back must write and read
// again to an equal value; and the map keys and enumeration names read enter the key-string pool only
// while a value holds them (the pool is as large after an input as before).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <qex/QexBaseUnknown_var.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexWUloBinaryStream.h>

namespace {

void CheckRoundTrip(const QexUloAny& value) {
    QexWUloBinaryStream w;
    if (w.WriteAny(value) != S_OK)
        std::abort(); // whatever was read can be written
    w.Seek(QexIUloBinaryStream::SeekBegin, 0);
    QexUloAny again;
    if (w.ReadAny(again) != S_OK || again.Compare(value) != 0)
        std::abort();
}

// Reads fields until the stream refuses one; the byte under the cursor chooses each reader in turn when
// mixed, else one reader is used throughout.
void ReadAll(const std::uint8_t* data, std::size_t size, int reader, bool mixed) {
    QexBaseUnknown_var hold;
    auto* memory = new QexUloMemoryBinaryStream(data, size, true);
    hold.Attach(memory);
    QexWUloBinaryStream s(memory);
    for (std::size_t step = 0; !s.HasError() && step < size + 1; ++step) {
        if (mixed) {
            std::uint8_t choice = 0;
            std::int64_t read = 0;
            if (s.Read(1, &choice, read) != S_OK)
                return;
            reader = choice % 4;
        }
        switch (reader) {
        case 0: {
            int v = 0;
            s.ReadInt(v);
            break;
        }
        case 1: {
            QexUnicodeString v;
            s.ReadString(v, 0);
            break;
        }
        case 2: {
            QexBinary v;
            s.ReadBinary(v);
            break;
        }
        default: {
            QexUloAny v;
            if (s.ReadAny(v) == S_OK)
                CheckRoundTrip(v);
            break;
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexUloKeyString::Invalid(); // the one key a reader may make for the process
    const std::size_t pool = QexUloKeyString::PoolSize();
    for (int reader = 0; reader < 4; ++reader)
        ReadAll(data, size, reader, false);
    ReadAll(data, size, 0, true);
    if (QexUloKeyString::PoolSize() != pool)
        std::abort();
    return 0;
}
