// Hot paths of answer rows and attribute caches: scalar any-values, key strings, key-value blocks and
// the binary stream.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexWUloBinaryStream.h>

namespace {

// Small independent loops time the any-value, the key string, the key-value block and the binary
// stream. Inputs that are not themselves under test are built before the loop, and results go to
// DoNotOptimize so that the compiler cannot drop the work. Apart from the stream's row, which has
// its own builder, each benchmark makes its own data.
void ScalarConstructAndCopy(benchmark::State& state) {
    const QexUloKeyString key("Open");
    for (auto _ : state) {
        QexUloAny a;
        a.SetInteger(42);
        QexUloAny b = a;
        // The copy is given another kind of value straight away, so the loop covers replacing a
        // held value as well as copying it; the next copy goes from enum to string.
        b.SetEnum(key, 3);
        QexUloAny c = b;
        c.SetString("short text");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(ScalarConstructAndCopy);

void KeyStringIntern(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back("attribute_name_" + std::to_string(i));
    std::size_t i = 0;
    for (auto _ : state) {
        // The index walks the 1000 texts and wraps, so from iteration 1000 on a thread asks for
        // texts it has used before. With several threads each has its own list and index starting
        // at 0, so they ask for the same names at about the same time.
        QexUloKeyString k(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(KeyStringIntern)->ThreadRange(1, 4);

void KeyStringCompare(benchmark::State& state) {
    // The first two keys are built separately from equal text, which gives one comparison that
    // matches and one that does not.
    const QexUloKeyString a("physicalid"), b("physicalid"), c("logicalid");
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a == c);
    }
}
BENCHMARK(KeyStringCompare);

void KeyValueBlockSetGet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<QexUloKeyString> keys;
    for (int i = 0; i < n; ++i)
        keys.emplace_back("column_" + std::to_string(i));
    QexUloAny v;
    v.SetInteger(7);
    for (auto _ : state) {
        QexUloKeyValueBlock block;
        for (const QexUloKeyString& k : keys)
            block.SetValue(k, v, 1);
        QexUloAny out;
        for (const QexUloKeyString& k : keys)
            block.GetValue(k, out);
        benchmark::DoNotOptimize(out);
    }
    // One item is a set and a get of the same key, so 64 columns count as 64 items for 128 calls.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(KeyValueBlockSetGet)->Arg(8)->Arg(64);

QexUloAny Row() {
    QexUloAny row;
    QexUloAny id;
    id.SetUuid(QexUuid::Null());
    row.SetMapItem(QexUloKeyString("physicalid"), id);
    QexUloAny name;
    name.SetString("a part name of some length");
    row.SetMapItem(QexUloKeyString("name"), name);
    QexUloAny values;
    // Appending makes this value a list, so the row nests a list inside a map next to its scalar
    // members.
    for (int i = 0; i < 8; ++i)
        values.AppendInteger(i);
    row.SetMapItem(QexUloKeyString("values"), values);
    return row;
}

void BinaryStreamWriteRead(benchmark::State& state) {
    const QexUloAny row = Row();
    for (auto _ : state) {
        QexWUloBinaryStream w;
        w.WriteInt(1);
        w.WriteString("Security.Context");
        w.WriteAny(row);
        // The same stream is read back, so it must return to its start first; the reads then
        // follow the order of the writes: integer, string, any-value.
        w.Seek(QexIUloBinaryStream::SeekBegin, 0);
        int version = 0;
        QexUnicodeString text;
        QexUloAny back;
        w.ReadInt(version);
        w.ReadString(text);
        w.ReadAny(back);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BinaryStreamWriteRead);

} // namespace
