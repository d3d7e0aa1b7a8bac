// The request-body writer against the limit of what writing its bytes can cost: a memcpy of the same
// body into a buffer of its size. "ratio" is the memcpy's time over the writer's (1 would be as fast
// as copying the finished body).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <havrel/QexAsyncXZUQProcV2Streamer.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexUloSR.h>

namespace {

using namespace xZUQRequest;

// Builds n search arguments that differ only in the number inside the where clause: n = 2 gives
// clauses for part-0 and part-1. They are handed the same row definition object.
std::vector<Args> Instructions(int n) {
    QexUloSR<QexA5::CsvRowDefinition> rows;
    rows.Attach(new QexA5::CsvRowDefinition());
    rows->SetLabel(QexUloKeyString("rows"));
    std::vector<Args> all;
    for (int i = 0; i < n; ++i) {
        Args a;
        a.Mode = Search;
        a.Type = Bus;
        a.TypeName = QexUloKeyString("VPMReference");
        a.Vaults = {"vplm", "zndr"};
        a.WhereClause = "attribute[PLM_ExternalID] == \"part-" + std::to_string(i) + "\" && current < 3";
        for (const char* s : {"physicalid", "logicalid", "majorid", "type", "name", "revision", "modified",
                              "originated", "owner", "current"})
            a.Select.Set.Insert(s);
        a.SetCsvRowDefinition(rows.Get());
        all.push_back(a);
    }
    return all;
}

// Makes one complete body with a fresh writer. The result is taken after the footer is written and
// before the writer is closed. The untimed reference and the timed runs both go through here.
QexUnicodeString Write(const std::vector<Args>& instructions) {
    QexAsyncXZUQProcV2Streamer writer;
    writer.Start();
    writer.Header();
    for (const Args& a : instructions)
        writer.StreamSearch(a).Write("\n");
    writer.Footer();
    QexUnicodeString body;
    writer.GetResult(body);
    writer.Close();
    return body;
}

void BodyWriterAgainstMemcpy(benchmark::State& state) {
    const std::vector<Args> instructions = Instructions(static_cast<int>(state.range(0)));
    const QexUnicodeString reference = Write(instructions);
    // Sized from the reference body. The copy in the loop relies on Write giving the same length
    // for the same instructions.
    std::vector<char> buffer(reference.str().size());
    using Clock = std::chrono::steady_clock;
    Clock::duration writing{}, copying{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The body lives until the end of the iteration, so freeing it falls after t2 and counts
        // for neither side.
        const QexUnicodeString body = Write(instructions);
        const auto t1 = Clock::now();
        std::memcpy(buffer.data(), body.str().data(), body.str().size());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        writing += t1 - t0;
        copying += t2 - t1;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reference.str().size()));
    // Higher is better here: 20 us of copying against 100 us of writing gives 0.2. A writing time
    // of zero ticks reports 0 instead of dividing by it.
    state.counters["ratio"] = writing.count() ? static_cast<double>(copying.count()) / writing.count() : 0.0;
}
BENCHMARK(BodyWriterAgainstMemcpy)->Arg(10)->Arg(200);

} // namespace
