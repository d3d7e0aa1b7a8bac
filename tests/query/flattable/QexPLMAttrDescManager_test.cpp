/*
 * Exercises the registry of column descriptors, which is keyed by table and column, and the
 * handles it gives out. Registrations go through Registry() and are read back with Locate, Convert
 * or the lookup by table view. The registry outlives a single test, so the tests that register
 * columns use table names of their own, T1 to T5; a new test needs a fresh name too. Refusals come
 * back as a null descriptor or an error code, and QexCheckCapture counts the failed checks behind
 * them.
 */
#include <havrel/QexPLMAttrDescManager.h>

#include <gtest/gtest.h>

#include <havrel/QexPLMAttrDescInitializer.h>
#include <qex/QexCheckCapture.h>

namespace {

QexUloKeyString K(const char* text) {
    return QexUloKeyString(text);
}

QexPLMAttrDescManager& Registry() {
    return QexPLMAttrDescManager::s();
}

QexPLMAttrDesc Create(const char* table, const char* column, unsigned char multi = 0, unsigned char empty = 0,
                      unsigned char ce = 0, TableViewsCRUD::eProp view = TableViewsCRUD::eNone) {
    return Registry().Create(K(table), K(column), AttrTypes_String, multi, empty, 1, ce, view);
}

TEST(QexPLMAttrDescManager, RegistersEachColumnOncePerTable) {
    QexCheckCapture checks;
    const QexPLMAttrDesc first = Create("T1", "name");
    ASSERT_FALSE(first.IsNull());
    // Only the multi flag differs from the first registration, and that does not make it a new
    // column: table and name alone decide.
    EXPECT_TRUE(Create("T1", "name", 1).IsNull());
    EXPECT_EQ(QexPLMAttrDescInitializer::s().Init(K("T1"), K("name"), AttrTypes_Integer, 0, 0, 0, 0,
                                                  TableViewsCRUD::eNone),
              E_UNEXPECTED);
    EXPECT_TRUE(Registry().Locate(K("T1"), K("name")) == first);
    // The refused Init asked for an integer column, so a string type here shows that the first
    // registration was not overwritten.
    EXPECT_EQ(Registry().Locate(K("T1"), K("name")).GetAttrType(), AttrTypes_String);
    const QexPLMAttrDesc other = Create("T2", "name");
    EXPECT_TRUE(other != first);
    EXPECT_NE(QexPLMAttrDesc::Compare(first, other), 0);
    EXPECT_EQ(QexPLMAttrDesc::Compare(first, Registry().Locate(K("T1"), K("name"))), 0);
    // Two calls were refused but three failures are expected: the figure counts failed checks, not
    // calls.
    EXPECT_EQ(checks.Failed().size(), 3u);
}

TEST(QexPLMAttrDescManager, RowIdentifierAndConcurrentEngineeringColumnsNeverAcceptEmpty) {
    QexCheckCapture checks;
    EXPECT_TRUE(Create("T3", "rowuuid", 0, 1).IsNull());
    // The same name registers now, so the refused attempt above left no entry behind.
    const QexPLMAttrDesc row = Create("T3", "rowuuid");
    ASSERT_FALSE(row.IsNull());
    EXPECT_EQ(row.IsMultivaluated(), 0);
    EXPECT_TRUE(Create("T3", "stamp", 0, 1, 1, TableViewsCRUD::eMaster).IsNull());
    const QexPLMAttrDesc master = Create("T3", "stampM", 0, 0, 1, TableViewsCRUD::eMaster);
    const QexPLMAttrDesc detail = Create("T3", "stampD", 0, 0, 1, TableViewsCRUD::eDetail);
    ASSERT_FALSE(master.IsNull());
    ASSERT_FALSE(detail.IsNull());
    // A table has one stamp column per view, and stampM already holds eMaster. The refused "stamp"
    // above did not take that place.
    EXPECT_TRUE(Create("T3", "stampM2", 0, 0, 1, TableViewsCRUD::eMaster).IsNull());
    EXPECT_EQ(checks.Failed().size(), 3u);
    checks.Clear();
    EXPECT_TRUE(Registry().Locate(K("T3"), K("stampM2")).IsNull());
    EXPECT_EQ(checks.Failed().size(), 1u);
    checks.Clear();
    EXPECT_TRUE(Registry().LocateAttrNameUsedForConcurrentEngineering(K("T3"), TableViewsCRUD::eMaster) ==
                master);
    EXPECT_TRUE(Registry().LocateAttrNameUsedForConcurrentEngineering(K("T3"), TableViewsCRUD::eDetail) ==
                detail);
    // Finding no stamp column is a normal answer here: null without a failed check, whereas Locate
    // reports an unknown name.
    EXPECT_TRUE(
        Registry().LocateAttrNameUsedForConcurrentEngineering(K("T3"), TableViewsCRUD::eNone).IsNull());
    EXPECT_TRUE(
        Registry().LocateAttrNameUsedForConcurrentEngineering(K("none"), TableViewsCRUD::eNone).IsNull());
    EXPECT_TRUE(checks.Failed().empty());
}

TEST(QexPLMAttrDescManager, ConvertStopsAtTheFirstUnknownName) {
    QexCheckCapture checks;
    const QexPLMAttrDesc a = Create("T4", "a");
    Create("T4", "b");
    QexUloArray<QexPLMAttrDesc> out;
    EXPECT_EQ(Registry().Convert(K("T4"), {K("a"), K("unknown"), K("b")}, out), E_UNEXPECTED);
    ASSERT_EQ(out.Size(), 1);
    EXPECT_TRUE(out[1] == a);
    EXPECT_EQ(Registry().Convert(K("T4"), {}, out), S_OK);
    // Convert appends to out: "a" stayed from the failed call, the empty list added nothing, and
    // "b" makes two.
    EXPECT_EQ(Registry().Convert(K("T4"), {K("b")}, out), S_OK);
    EXPECT_EQ(out.Size(), 2);
}

TEST(QexPLMAttrDesc, NullDescriptorGivesFixedAnswers) {
    QexCheckCapture checks;
    const QexPLMAttrDesc& null = QexPLMAttrDesc_Null;
    EXPECT_TRUE(null.GetAttrName().IsEmpty());
    EXPECT_EQ(null.GetAttrType(), AttrTypes_None);
    EXPECT_EQ(null.IsMultivaluated(), 0);
    EXPECT_EQ(null.IsAcceptEmpty(), 1);
    EXPECT_EQ(null.HasDefaultDefault(), 1);
    EXPECT_EQ(null.IsUsedForConccurrentEngineering(), 1);
    // One failed check for each of the six getters above. The comparisons below come after the
    // count.
    EXPECT_EQ(checks.Failed().size(), 6u);
    EXPECT_TRUE(QexPLMAttrDesc() == null);
    EXPECT_EQ(QexPLMAttrDesc::Compare(QexPLMAttrDesc(), null), 0);
}

TEST(QexPLMAttrDesc, HandlesShareOneBody) {
    QexPLMAttrDesc a = Create("T5", "multi", 1, 1);
    QexPLMAttrDesc b(a);
    QexPLMAttrDesc c;
    c = b;
    // Self-assignment must not drop the body, because the reads below still go through c.
    c = c;
    EXPECT_TRUE(a == c);
    EXPECT_EQ(c.IsMultivaluated(), 1);
    EXPECT_EQ(c.IsAcceptEmpty(), 1);
    EXPECT_EQ(c.GetAttrName(), K("multi"));
    c = QexPLMAttrDesc_Null;
    EXPECT_TRUE(c.IsNull());
}

} // namespace
