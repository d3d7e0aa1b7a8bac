/*
 * Feeds bytes to a parser in chunks, then reads back the rows it made so that stored values are
 * visited as well as parsed. Run configures the parser with a fresh list from Definitions, scans
 * the chunks with the last one marked final, and walks the rows through an accessor. EnumFactory
 * takes part through the one column that names it. No result is compared, so a run shows trouble
 * by crashing, hanging or tripping a sanitizer.
 */
#pragma once
// Drives one answer parser over fuzzer bytes: the first byte picks the chunk cuts, the rest is the
// answer. The definitions cover every column kind, single and multi-valued, an enumeration factory, an
// accepted empty value, a multi-valued default and a column-less trailer.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <qex/QexA5AnyFactory.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5Parser.h>
#include <qex/QexA5ParserResultsAccessor.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace answerfuzz {

class EnumFactory : public QexA5::AnyFactory {
public:
    HRESULT Build(const char* text, int length, const QexA5::FieldDescription&,
                  QexUloAny& out) const override {
        // from_chars works on the given range, so the text needs no terminating zero.
        long long v = 0;
        const auto [ptr, ec] = std::from_chars(text, text + length, v);
        // The number must fill the whole text: empty text, "1x" and a value too large for long
        // long all fail.
        if (ec != std::errc() || ptr != text + length)
            return E_FAIL;
        // A well-formed number outside 1 and 2 is accepted but adds nothing, so "3" returns S_OK
        // with out as it was.
        if (v < 1 || v > 2)
            return S_OK;
        return out.AppendEnum(QexUloKeyString(v == 1 ? "A" : "B"), static_cast<int>(v));
    }
    const QexUnicodeString& GetIdentifier() const override { return _id; }

private:
    // Held as a member because GetIdentifier returns a reference.
    QexUnicodeString _id{"ENUMFactory_Fuzz_e"};
};

inline QexUloList<QexA5::CsvRowDefinition> Definitions() {
    using FD = QexA5::FieldDescription;
    QexUloSR<EnumFactory> factory;
    factory.Attach(new EnumFactory());
    QexUloSR<QexA5::CsvRowDefinition> row, trailer;
    row.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("R")));
    // Parsed and value kinds differ for "is" (integer to double) and "ts" (integer to string),
    // which brings in conversion.
    const struct {
        const char* key;
        QexUloKind parsed, value;
        std::uint32_t flags;
    } columns[] = {
        {"i", QexUloKind_Integer, QexUloKind_Integer, 0},
        {"d", QexUloKind_Double, QexUloKind_Double, 0},
        {"b", QexUloKind_Boolean, QexUloKind_Boolean, 0},
        {"s", QexUloKind_String, QexUloKind_String, FD::kAcceptEmpty},
        {"x", QexUloKind_Binary, QexUloKind_Binary, 0},
        {"u", QexUloKind_Uuid, QexUloKind_Uuid, 0},
        {"t", QexUloKind_Date, QexUloKind_Date, 0},
        {"n", QexUloKind_Enum, QexUloKind_Enum, 0},
        {"is", QexUloKind_Integer, QexUloKind_Double, FD::kMultiValued},
        {"ss", QexUloKind_String, QexUloKind_String, FD::kMultiValued | FD::kAcceptEmpty},
        {"ts", QexUloKind_Integer, QexUloKind_String, 0},
    };
    for (const auto& c : columns)
        row->AddFieldDescription(FD(QexUloKeyString(c.key), c.parsed, c.value, c.flags));
    // Built outside the table, which has no place for a factory or a default value.
    FD e(QexUloKeyString("e"), QexUloKind_Integer, QexUloKind_Enum, FD::kMultiValued);
    e.SetFactory(factory.Get());
    e.set_mv_def_value(QexUloAny::BuildDefaultValue(QexUloKind_Enum, QexUloKind_Unset, true));
    row->AddFieldDescription(e);
    trailer.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("result")));
    QexUloList<QexA5::CsvRowDefinition> list;
    list.Append(row.Get());
    list.Append(trailer.Get());
    return list;
}

inline void Run(QexA5Parser& parser, const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick the cuts from.
    if (size == 0)
        return;
    const unsigned pick = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    parser.Configure(Definitions());
    // Cut every `step` bytes (1 to 16), or not at all.
    const std::size_t step = pick & 0x10 ? (pick & 0x0f) + 1 : length + 1;
    std::size_t from = 0;
    // With a first byte of 0x13 the step is 4, and 10 bytes go as 4, 4 and 2. The strict
    // comparison keeps a full last piece for the final call: 8 bytes go as 4 and 4.
    while (length - from > step) {
        parser.ScanChunk(text + from, step, false);
        from += step;
    }
    // Made even when no bytes follow the first one, so the parser is told of the end on every run
    // that gets this far.
    parser.ScanChunk(text + from, length - from, true);
    QexA5ParserResultsAccessor accessor(&parser);
    QexA5::CsvRow* row = nullptr;
    while (accessor.GetNextRow(row) == S_OK) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        for (int i = 1; i <= row->GetValues().GetCount(); ++i)
            row->GetValues().GetEntry(i, key, value, flags);
        // Each row handed out is released here, after its entries are read.
        row->Release();
        row = nullptr;
    }
    (void)parser.HasServerGlobalError();
}

} // namespace answerfuzz
