// The answer parsers against the limits of their inner work, in one run each:
// - a ~10 MB JSON answer into typed rows, against a bare simdjson DOM parse of the same bytes
//   ("ratio" = DOM time / parser time, target >= 0.5), and the memory the parsed answer keeps
//   ("memory_ratio" = live bytes after parsing / answer bytes, target <= 2);
// - the same rows as TCL, against a memchr split of the same bytes into lines ("ratio", target >= 0.3);
// - a 100k-row answer held in rows, in each format: the live bytes of the rows against the answer's
//   bytes ("memory_ratio", target <= 2).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <simdjson.h>

#include <qex/QexA5AnswerWriter.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5JsonParser.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

// Live heap bytes of the process, counted by the replaced global allocation functions (over malloc, so
// that the usable size of each block is known).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::int64_t> g_live{0};
}
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    g_live.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    g_live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using Clock = std::chrono::steady_clock;
using FD = QexA5::FieldDescription;

QexUloList<QexA5::CsvRowDefinition> Definitions() {
    QexUloSR<QexA5::CsvRowDefinition> d;
    d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("QueryBus")));
    d->AddFieldDescription(FD(QexUloKeyString("physicalid"), QexUloKind_Uuid, QexUloKind_Uuid));
    d->AddFieldDescription(FD(QexUloKeyString("type"), QexUloKind_String, QexUloKind_String));
    d->AddFieldDescription(FD(QexUloKeyString("name"), QexUloKind_String, QexUloKind_String));
    d->AddFieldDescription(FD(QexUloKeyString("revision"), QexUloKind_String, QexUloKind_String));
    d->AddFieldDescription(FD(QexUloKeyString("modified"), QexUloKind_Date, QexUloKind_Date));
    d->AddFieldDescription(FD(QexUloKeyString("majororder"), QexUloKind_Integer, QexUloKind_Integer));
    d->AddFieldDescription(FD(QexUloKeyString("weight"), QexUloKind_Double, QexUloKind_Double));
    d->AddFieldDescription(
        FD(QexUloKeyString("owners"), QexUloKind_String, QexUloKind_String, FD::kMultiValued));
    QexUloList<QexA5::CsvRowDefinition> list;
    list.Append(d.Get());
    return list;
}

// About `bytes` of answer in the format, or `rows` rows, whichever comes first; rows of eight typed
// values each.
std::string Answer(QexA5AnswerWriter::Format format, std::size_t bytes, std::int64_t rows = INT64_MAX) {
    QexA5AnswerWriter w(format);
    for (std::int64_t i = 0;; ++i) {
        QexUloAny id, type, name, revision, modified, order, weight, owners;
        QexUuid::Bytes raw{};
        std::memcpy(raw.data(), &i, sizeof i);
        id.SetUuid(QexUuid(raw));
        type.SetString("VPMReference");
        name.SetString("prd-" + std::to_string(100000 + i) + " bracket");
        revision.SetString("A.1");
        modified.SetTime(1700000000 + i);
        order.SetInteger(i % 7);
        weight.SetDouble(0.25 * static_cast<double>(i % 1000));
        owners.AppendString("designer");
        owners.AppendString("checker");
        w.AddRow("QueryBus", i + 1,
                 {{"physicalid", id},
                  {"type", type},
                  {"name", name},
                  {"revision", revision},
                  {"modified", modified},
                  {"majororder", order},
                  {"weight", weight},
                  {"owners", owners}});
        if (w.GetSize() >= bytes || i + 1 >= rows)
            break;
    }
    return w.Finish();
}

const std::string& JsonAnswer() {
    static const std::string answer = Answer(QexA5AnswerWriter::Format::Json, 10u << 20);
    return answer;
}
const std::string& TclAnswer() {
    static const std::string answer = Answer(QexA5AnswerWriter::Format::Tcl, 10u << 20);
    return answer;
}

constexpr std::size_t kChunk = 64 << 10; // as a transport hands them over

template <class Parser> int ParseInChunks(const std::string& answer, std::int64_t* keptBytes) {
    const std::int64_t before = g_live.load();
    QexUloSR<Parser> parser;
    parser.Attach(new Parser());
    parser->Configure(Definitions());
    for (std::size_t from = 0; from < answer.size(); from += kChunk)
        parser->ScanChunk(answer.data() + from, std::min(kChunk, answer.size() - from), false);
    parser->ScanChunk(nullptr, 0, true);
    if (keptBytes)
        *keptBytes = g_live.load() - before;
    return parser->GetRowCount();
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void Report(benchmark::State& state, const std::string& answer, int rows, Clock::duration mine,
            Clock::duration base, std::int64_t kept) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["parser_ms"] = 1000 * Seconds(mine) / iterations;
    state.counters["baseline_ms"] = 1000 * Seconds(base) / iterations;
    state.counters["ratio"] = Seconds(base) / Seconds(mine);
    state.counters["memory_ratio"] = static_cast<double>(kept) / static_cast<double>(answer.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer.size()));
}

void JsonAnswerIntoTypedRows(benchmark::State& state) {
    const std::string& answer = JsonAnswer();
    const simdjson::padded_string padded(answer);
    Clock::duration mine{}, base{};
    std::int64_t kept = 0;
    int rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            simdjson::dom::parser dom;
            simdjson::dom::element root;
            benchmark::DoNotOptimize(dom.parse(padded).get(root));
        }
        auto t1 = Clock::now();
        rows = ParseInChunks<QexA5JsonParser>(answer, &kept);
        auto t2 = Clock::now();
        base += t1 - t0;
        mine += t2 - t1;
    }
    Report(state, answer, rows, mine, base, kept);
}
BENCHMARK(JsonAnswerIntoTypedRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void TclAnswerIntoTypedRows(benchmark::State& state) {
    const std::string& answer = TclAnswer();
    Clock::duration mine{}, base{};
    std::int64_t kept = 0;
    int rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            // The baseline: the lines of the answer, each copied out, as a line reader gives them.
            std::vector<std::string> lines;
            const char* p = answer.data();
            const char* end = p + answer.size();
            while (p < end) {
                const char* lf =
                    static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                const char* stop = lf ? lf : end;
                lines.emplace_back(p, stop);
                p = stop + 1;
            }
            benchmark::DoNotOptimize(lines.data());
        }
        auto t1 = Clock::now();
        rows = ParseInChunks<QexA5TclParser>(answer, &kept);
        auto t2 = Clock::now();
        base += t1 - t0;
        mine += t2 - t1;
    }
    Report(state, answer, rows, mine, base, kept);
}
BENCHMARK(TclAnswerIntoTypedRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// Memory only: the rows of a 100k-row answer, held once parsing is over.
template <QexA5AnswerWriter::Format format, class Parser>
void HundredThousandRowsHeld(benchmark::State& state) {
    static const std::string answer = Answer(format, SIZE_MAX, 100000);
    std::int64_t kept = 0;
    int rows = 0;
    for (auto _ : state)
        rows = ParseInChunks<Parser>(answer, &kept);
    state.counters["rows"] = rows;
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    state.counters["row_bytes"] = static_cast<double>(kept);
    state.counters["memory_ratio"] = static_cast<double>(kept) / static_cast<double>(answer.size());
}
BENCHMARK_TEMPLATE(HundredThousandRowsHeld, QexA5AnswerWriter::Format::Tcl, QexA5TclParser)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(HundredThousandRowsHeld, QexA5AnswerWriter::Format::Json, QexA5JsonParser)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
