// Parsed rows keep their values compact: the block a reader asks for is the one the conversion makes,
// whether kept or copied out, also once the parser is gone and when several threads ask at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <qex/QexA5AnswerWriter.h>
#include <qex/QexA5JsonParser.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexUloHex.h>

#include "A5TestRows.h"

namespace {

using a5test::Column;
using a5test::Definition;
using Format = QexA5AnswerWriter::Format;
using FD = QexA5::FieldDescription;

QexUloAny Text(const char* s) {
    QexUloAny v;
    v.SetString(s);
    return v;
}

struct Entry {
    std::string key;
    QexUloAny value;
    unsigned int flags;
};

// Copies a block out entry by entry, so that two blocks can be compared by key, value and flags.
// Positions start at 1 and run up to GetCount itself, and the order of the entries is kept.
std::vector<Entry> Entries(const QexUloKeyValueBlock& block) {
    std::vector<Entry> out;
    for (int i = 1; i <= block.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        EXPECT_EQ(S_OK, block.GetEntry(i, key, value, flags));
        out.push_back({key.GetText().str(), value, flags});
    }
    return out;
}

// Rows of an answer, held apart from the parser, which is gone when they come back.
QexUloList<QexA5::CsvRow> ParsedRows(Format format) {
    QexUloAny id, when, weights, enums;
    QexUuid u = QexUuid::Null();
    QexUlo::HexToUuid("00112233445566778899aabbccddeeff", u);
    id.SetUuid(u);
    when.SetTime(1700000000);
    weights.AppendDouble(0.5);
    weights.AppendDouble(-1e300);
    QexA5AnswerWriter w(format);
    // Keys out of their declared order, one given twice, an undeclared one and an absent column with a
    // default.
    w.AddRow("R", 1,
             {{"weights", weights},
              {"name", Text("a text longer than sixteen bytes")},
              {"id", id},
              {"name", Text("second")},
              {"extra", Text("x")},
              {"when", when}});
    w.AddRow("R", -2, {{"name", Text("error row")}});
    const std::string answer = w.Finish();
    // The answer carries no tags, so that entry comes from this default: a list with the one text
    // "none".
    FD tags = Column("tags", QexUloKind_String, FD::kMultiValued);
    QexUloAny none;
    none.AppendString("none");
    tags.set_mv_def_value(none);
    QexUloSR<QexA5Parser> p;
    if (format == Format::Tcl)
        p.Attach(new QexA5TclParser());
    else
        p.Attach(new QexA5JsonParser());
    // The key extra is left out here, so its value is dropped, and the columns are declared in
    // another order than the answer gives them.
    p->Configure(
        a5test::List({Definition("R", {Column("id", QexUloKind_Uuid), Column("name", QexUloKind_String),
                                       Column("when", QexUloKind_Date),
                                       Column("weights", QexUloKind_Double, FD::kMultiValued), tags})}));
    EXPECT_EQ(S_OK, p->ScanChunk(answer.data(), answer.size(), true)) << p->GetFailureReason();
    // p and answer both end here, so the rows returned must not point into either.
    return p->GetRows();
}

class CsvRowTest : public ::testing::TestWithParam<Format> {};

// Five entries come from six values and one default: the second name replaces the first in its
// place, extra is dropped, and tags, absent from the answer, follows the others. That gives
// weights, name, id, when, tags.
TEST_P(CsvRowTest, ValuesComeInAnswerOrderWithTheLastOfARepeatedKeyAndOutliveTheParser) {
    const QexUloList<QexA5::CsvRow> rows = ParsedRows(GetParam());
    ASSERT_EQ(2, rows.Size());
    EXPECT_EQ(QexUloKeyString("R"), rows[1]->GetTag());
    EXPECT_EQ(-2, rows[2]->GetRowNumber());

    QexUloKeyValueBlock copied;
    // Put in beforehand to show that CopyValues replaces the content of the block and does not add
    // to it: with stale kept, the count would be six.
    copied.SetValue(QexUloKeyString("stale"), Text("replaced"));
    rows[1]->CopyValues(copied);
    const std::vector<Entry> entries = Entries(copied);
    ASSERT_EQ(5u, entries.size());
    const char* keys[] = {"weights", "name", "id", "when", "tags"};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(keys[i], entries[i].key);
    QexUnicodeString s;
    entries[1].value.GetString(s);
    EXPECT_EQ("second", s.str());
    EXPECT_EQ(QexUloKind_Uuid, entries[2].value.GetKind());
    std::int64_t seconds = 0;
    EXPECT_EQ(S_OK, entries[3].value.GetTime(seconds));
    EXPECT_EQ(1700000000, seconds);
    EXPECT_EQ(QexUloKind_Date, entries[3].value.GetElementKind());
    ASSERT_TRUE(entries[0].value.IsList());
    ASSERT_EQ(2, entries[0].value.GetSize());
    double d = 0;
    entries[0].value.GetDouble(d, 2);
    EXPECT_EQ(-1e300, d);
    EXPECT_EQ(QexA5::CsvRow::kHasValue | QexA5::CsvRow::kMultiValued, entries[0].flags);
    entries[4].value.GetString(s, 1);
    EXPECT_EQ("none", s.str());

    // The kept block reads as the copy did, and a copy taken after it reads from it.
    const std::vector<Entry> kept = Entries(rows[1]->GetValues());
    ASSERT_EQ(entries.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(entries[i].key, kept[i].key);
        EXPECT_EQ(entries[i].value, kept[i].value) << kept[i].key;
        EXPECT_EQ(entries[i].flags, kept[i].flags) << kept[i].key;
    }
    // Two calls must give the same object, not just equal ones, since a reader may hold on to the
    // address.
    EXPECT_EQ(&rows[1]->GetValues(), &rows[1]->GetValues());
}

// Nothing asks for the block before the threads start, so the conversion itself can run while
// several readers want it; the four addresses must then agree.
TEST_P(CsvRowTest, ReadersOnSeveralThreadsGetOneBlock) {
    const QexUloList<QexA5::CsvRow> rows = ParsedRows(GetParam());
    const QexA5::CsvRow* row = rows[1];
    std::vector<const QexUloKeyValueBlock*> seen(4, nullptr);
    std::vector<std::thread> readers;
    // Each thread writes its own slot of seen, which is sized beforehand and does not grow, so the
    // threads need no lock among themselves; rows keeps the row alive until they are joined.
    for (std::size_t t = 0; t < seen.size(); ++t)
        readers.emplace_back([row, &seen, t] { seen[t] = &row->GetValues(); });
    for (std::thread& r : readers)
        r.join();
    // The slots are read only after the joins, which make the writes of the threads visible here.
    for (const QexUloKeyValueBlock* block : seen)
        EXPECT_EQ(seen.front(), block);
    EXPECT_EQ(5, seen.front()->GetCount());
}

INSTANTIATE_TEST_SUITE_P(Formats, CsvRowTest, ::testing::Values(Format::Tcl, Format::Json));

TEST(QexA5CsvRow, ARowMadeByHandHoldsTheBlockItIsGiven) {
    QexUloSR<QexA5::CsvRow> row;
    row.Attach(new QexA5::CsvRow(QexUloKeyString("t"), 3));
    // GetValues on a row that no parser filled gives a block that can be written to, and
    // CopyValues then returns what was put in.
    row->GetValues().SetValue(QexUloKeyString("k"), Text("v"), QexA5::CsvRow::kHasValue);
    QexUloKeyValueBlock copied;
    row->CopyValues(copied);
    EXPECT_EQ(1, copied.GetCount());
    EXPECT_EQ(QexUloKeyString("t"), row->GetTag());
}

} // namespace
