/*
 * Checks how a flat table request becomes one read instruction with its view name, where clause,
 * selects and row definition. The fixture prepares the test schema and the function library
 * directory before each test, and Request and Convert wrap the building of a request and its
 * conversion. The tests take a filtered read, then every view value, then two requests whose
 * conversion must fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMSyncAsyncRequestServicesInfra.h>
#include <havrel/QexXZUQRequestFlatTable.h>

#include "FlatTableTestSchema.h"

namespace {

class FlatTableConversion : public testing::Test {
protected:
    void SetUp() override {
        // The request names its columns but not their nature. That "tags" is multi-valued can only
        // come from this schema, so it has to be registered before a conversion.
        FlatTableTestSchema::Register();
        QexFunctionRegistry::SetLibraryDirectory(QEX_XQL_LIBRARY_DIR);
    }
    // The directory is set through a static call and would otherwise stay set for later tests in
    // the same program.
    void TearDown() override { QexFunctionRegistry::SetLibraryDirectory(""); }

    static QexUloSR<QexXZUQRequestFlatTable> Request(TableViewsCRUD::eProp view,
                                                     const QexPLMFTFilterOnAttrNodeDesc& filter) {
        QexUloArray<QexUloKeyString> columns;
        // "tags" is put before "count" against the alphabet, so that the tests can tell request
        // order from sorted order.
        columns.Append(QexUloKeyString("tags"));
        columns.Append(QexUloKeyString("count"));
        QexUloSR<QexXZUQRequestFlatTable> r;
        r.Attach(
            new QexXZUQRequestFlatTable(QexUloKeyString(FlatTableTestSchema::kParts), columns, view, filter));
        return r;
    }
    static HRESULT Convert(const QexXZUQRequestFlatTable* request, xZUQRequest::Args& args,
                           QexUnicodeString& tag) {
        QexUloList<QexXZUQRequestBase> requests;
        // The list takes pointers to non-const requests, while the tests pass what they hold as
        // const.
        requests.Append(const_cast<QexXZUQRequestFlatTable*>(request));
        return QexPLMSyncAsyncRequestServicesInfra::Convert(requests, args, tag);
    }
};

TEST_F(FlatTableConversion, GivesOneReadWithTheRowIdentifierFirst) {
    QexPLMFTFilterOnAttrNodeDesc filter(ConditionalOperator::eAnd);
    QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString("count"),
                                  RelationalOperator::GE, CaseSensitivity::eCaseSensitive);
    QexUloAny two;
    two.SetInteger(2);
    leaf.SetAnyValue(two);
    filter.Add(leaf);
    const auto request = Request(TableViewsCRUD::eMaster, filter);
    xZUQRequest::Args args;
    QexUnicodeString tag;
    ASSERT_EQ(Convert(request.Get(), args, tag), S_OK);
    EXPECT_EQ(tag.str(), "FlatTable");
    EXPECT_EQ(args.Mode, xZUQRequest::Get);
    EXPECT_EQ(args.Type, xZUQRequest::FlatTable);
    EXPECT_EQ(args.TableName, QexUloKeyString(FlatTableTestSchema::kParts));
    EXPECT_EQ(args.View.str(), "master");
    // The integer 2 is written in quotes, and the operator by its name.
    EXPECT_EQ(args.WhereClause.str(), "count GE '2'");
    std::vector<std::string> selects;
    for (const QexUnicodeString& s : args.Select.Set)
        selects.push_back(s.str());
    // The selects do not follow the request's order, and the row identifier is not among them.
    EXPECT_EQ(selects, (std::vector<std::string>{"count", "tags"}));
    const QexA5::CsvRowDefinition* definition = args.GetCsvRowDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetLabel(), QexUloKeyString(FlatTableTestSchema::kParts));
    std::vector<std::string> keys;
    for (const auto& field : definition->GetFieldDescriptions())
        keys.push_back(field.GetKey().ConvertToChar());
    // The row definition does keep the request's order, "tags" then "count", after the "rowuuid"
    // column put in front.
    EXPECT_EQ(keys, (std::vector<std::string>{"rowuuid", "tags", "count"}));
    ASSERT_NE(definition->FindField(QexUloKeyString("tags")), nullptr);
    EXPECT_TRUE(definition->FindField(QexUloKeyString("tags"))->IsMultiValued());
}

// The value 7 matches no named view; like eNone it gives an empty text, and the conversion still
// succeeds.
TEST_F(FlatTableConversion, NamesEachViewAsTheServerDoes) {
    const std::pair<TableViewsCRUD::eProp, const char*> cases[] = {
        {TableViewsCRUD::eNone, ""},
        {TableViewsCRUD::eMaster, "master"},
        {TableViewsCRUD::eDetail, "detail"},
        {TableViewsCRUD::eView, "view"},
        {static_cast<TableViewsCRUD::eProp>(7), ""}};
    for (const auto& [view, text] : cases) {
        xZUQRequest::Args args;
        QexUnicodeString tag;
        // The temporary request lives until the end of the full expression, so the pointer from
        // Get stays valid throughout the conversion.
        ASSERT_EQ(Convert(Request(view, QexPLMFTFilterOnAttrNodeDesc_Null).Get(), args, tag), S_OK);
        EXPECT_EQ(args.View.str(), text) << view;
        EXPECT_TRUE(args.WhereClause.IsEmpty());
    }
}

// An "and" node without any condition is refused, whereas the null filter of the test above simply
// means no where clause.
TEST_F(FlatTableConversion, AClauseOrAColumnThatCannotBeHadFailsTheConversion) {
    QexCheckCapture checks;
    xZUQRequest::Args args;
    QexUnicodeString tag;
    EXPECT_EQ(
        Convert(Request(TableViewsCRUD::eNone, QexPLMFTFilterOnAttrNodeDesc(ConditionalOperator::eAnd)).Get(),
                args, tag),
        E_INVALIDARG);
    QexUloArray<QexUloKeyString> unknown;
    unknown.Append(QexUloKeyString("nosuch"));
    QexUloSR<QexXZUQRequestFlatTable> r;
    r.Attach(new QexXZUQRequestFlatTable(QexUloKeyString(FlatTableTestSchema::kParts), unknown,
                                         TableViewsCRUD::eNone, QexPLMFTFilterOnAttrNodeDesc_Null));
    // Any failure code will do for an unknown column; only the empty filter is tied to
    // E_INVALIDARG.
    EXPECT_TRUE(FAILED(Convert(r.Get(), args, tag)));
}

} // namespace
