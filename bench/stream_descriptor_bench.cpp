// A stream descriptor written to its binary record and read back into a new descriptor, against the same
// fields written and read back with the binary stream's typed writers and readers alone (no property
// block). Counter "ratio": library time / baseline time.
#include <benchmark/benchmark.h>

#include <chrono>

#include <havrel/QexPLMStreamDescriptor.h>
#include <qex/QexUloErrorLogCapture.h>

namespace {

constexpr int kBatch = 256;

template <class Work> double Seconds(Work work) {
    const auto from = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_StreamDescriptorRoundTrip(benchmark::State& state) {
    const QexUloErrorLogCapture log(true); // nothing is logged for this descriptor; quiet all the same
    const QexPLMStreamDescriptor descriptor(7, "Main", "Document", "5", "12", "File", "vault1", 1);
    double library = 0;
    double bare = 0;
    for (auto _ : state) {
        library += Seconds([&] {
            QexWUloBinaryStream s;
            QexPLMStreamDescriptor::Stream(descriptor, s);
            s.Seek(QexIUloBinaryStream::SeekBegin, 0);
            QexPLMStreamDescriptor* read = nullptr;
            QexPLMStreamDescriptor::Unstream(s, read);
            benchmark::DoNotOptimize(read);
            read->Release();
        });
        bare += Seconds([&] {
            QexWUloBinaryStream s;
            s.WriteInt(1);
            s.WriteInt(8);
            s.WriteString("7");
            s.WriteString("Main");
            s.WriteString("Document");
            s.WriteInt(5);
            s.WriteString("File");
            s.WriteString("vault1");
            s.WriteInt(1);
            s.WriteInt(12);
            s.Seek(QexIUloBinaryStream::SeekBegin, 0);
            int version = 0, count = 0, watermark = 0, large = 0, synchro = 0;
            QexUnicodeString format, role, lateType, type, name;
            s.ReadInt(version);
            s.ReadInt(count);
            s.ReadString(format);
            s.ReadString(role);
            s.ReadString(lateType);
            s.ReadInt(watermark);
            s.ReadString(type);
            s.ReadString(name);
            s.ReadInt(large);
            s.ReadInt(synchro);
            benchmark::DoNotOptimize(synchro);
            benchmark::DoNotOptimize(name);
        });
    }
    state.counters["ratio"] = bare > 0 ? library / bare : 0;
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StreamDescriptorRoundTrip);

} // namespace
