/*
 * Checks what a flat-table request derives from its table name, columns, view and filter: its
 * label, its selectors and the where clause that GetWhereClause writes when asked. The fixture
 * registers the test schema and sets the library directory, because a filter other than the null
 * one is turned into text by tools found there. The tests then cover the null filter, a filter the
 * caller changes after building the request, and an empty AND node that the tools refuse.
 */
#include <havrel/QexXZUQRequestFlatTable.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexUloSR.h>

#include "FlatTableTestSchema.h"

namespace {

QexUloArray<QexUloKeyString> Names(std::initializer_list<const char*> names) {
    QexUloArray<QexUloKeyString> out;
    for (const char* name : names)
        out.Append(QexUloKeyString(name));
    return out;
}

// Wraps the constructor with the test table's name; the master view is the default, since just one
// test looks at the view.
QexUloSR<QexXZUQRequestFlatTable> Request(const QexUloArray<QexUloKeyString>& columns,
                                          const QexPLMFTFilterOnAttrNodeDesc& filter,
                                          TableViewsCRUD::eProp view = TableViewsCRUD::eMaster) {
    QexUloSR<QexXZUQRequestFlatTable> r;
    r.Attach(
        new QexXZUQRequestFlatTable(QexUloKeyString(FlatTableTestSchema::kParts), columns, view, filter));
    return r;
}

class FlatTableRequest : public testing::Test {
protected:
    void SetUp() override {
        FlatTableTestSchema::Register();
        QexFunctionRegistry::SetLibraryDirectory(QEX_XQL_LIBRARY_DIR);
    }
    // The directory is set through a static call, so it is put back for the tests that follow,
    // including after the test that points it elsewhere.
    void TearDown() override { QexFunctionRegistry::SetLibraryDirectory(""); }
};

TEST_F(FlatTableRequest, IsLabelledByItsTableAndSelectsItsColumns) {
    const auto r =
        Request(Names({"name", "tags"}), QexPLMFTFilterOnAttrNodeDesc_Null, TableViewsCRUD::eDetail);
    EXPECT_EQ(r->GetType(), FlatTable);
    EXPECT_EQ(r->GetLabel().str(), FlatTableTestSchema::kParts);
    EXPECT_EQ(r->GetTableName(), QexUloKeyString(FlatTableTestSchema::kParts));
    EXPECT_EQ(r->GetTableView(), TableViewsCRUD::eDetail);
    EXPECT_EQ(r->GetListAttrName().Size(), 2);
    const auto& selectors = r->GetSelectors();
    ASSERT_EQ(selectors.Size(), 2);
    // These arrays count from 1, so index 1 is "name" and index 2 is "tags". The request was given
    // bare column names, so whether a column is multi-valued has to be looked up by the request.
    EXPECT_EQ(selectors[1].GetTCLName().str(), "name");
    EXPECT_FALSE(selectors[1].IsMulti());
    EXPECT_TRUE(selectors[2].IsMulti());
}

TEST_F(FlatTableRequest, TheNullFilterGivesAnEmptyClauseWithoutTheTools) {
    // No library here: asking the tools would be a failed check.
    QexFunctionRegistry::SetLibraryDirectory(testing::TempDir());
    QexCheckCapture checks;
    const auto r = Request({}, QexPLMFTFilterOnAttrNodeDesc_Null);
    // Starts with text in it, so the check below proves that the clause was emptied and not merely
    // left alone.
    QexUnicodeString clause("left over");
    EXPECT_EQ(r->GetWhereClause(clause), S_OK);
    EXPECT_TRUE(clause.IsEmpty());
    EXPECT_TRUE(checks.Failed().empty());
}

TEST_F(FlatTableRequest, WritesItsClauseFromACopyOfTheCallersFilter) {
    QexPLMFTFilterOnAttrNodeDesc filter(ConditionalOperator::eAnd);
    QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString("name"),
                                  RelationalOperator::EQ, CaseSensitivity::eCaseSensitive);
    QexUloAny bolt;
    bolt.SetString("bolt");
    leaf.SetAnyValue(bolt);
    filter.Add(leaf);
    const auto r = Request(Names({"name"}), filter);
    // The caller's filter stays the caller's: still editable, and its changes do not reach the request.
    QexUloAny nut;
    nut.SetString("nut");
    leaf.SetAnyValue(nut);
    // With a single leaf, AND and OR would give the same clause. It is the value 'bolt' in the
    // result, not 'nut', that shows the request kept its own copy.
    ASSERT_EQ(filter.SetConditionalOperatorValue(ConditionalOperator::eOr), S_OK);
    QexUnicodeString clause;
    ASSERT_EQ(r->GetWhereClause(clause), S_OK);
    EXPECT_EQ(clause.str(), "name EQ 'bolt'");
}

TEST_F(FlatTableRequest, AClauseTheToolsRefuseIsReportedAndReturned) {
    QexCheckCapture checks;
    const auto r = Request(Names({"name"}), QexPLMFTFilterOnAttrNodeDesc(ConditionalOperator::eAnd));
    // Forgets whatever building the request may have reported, so a failed check found below comes
    // from GetWhereClause itself.
    checks.Clear();
    QexUnicodeString clause;
    EXPECT_EQ(r->GetWhereClause(clause), E_INVALIDARG);
    EXPECT_FALSE(checks.Failed().empty());
}

} // namespace
