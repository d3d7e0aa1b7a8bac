/*
 * Turns trees of attribute filters into where clauses, fills CSV row definitions from column
 * descriptions and looks up select names, all through the shared tools factory. The first fixture
 * works on the flat table of the test schema, the second on types from the attribute dictionary.
 * Both point the function registry at the library directory before a test and reset it afterwards,
 * because that setting is static and would reach later tests.
 */
#include <gtest/gtest.h>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttrDescManager.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>

#include "AttributeDictionaryFixture.h"
#include "FlatTableTestSchema.h"

namespace {

class Tools : public testing::Test {
protected:
    void SetUp() override {
        FlatTableTestSchema::Register();
        QexFunctionRegistry::SetLibraryDirectory(QEX_XQL_LIBRARY_DIR);
    }
    void TearDown() override { QexFunctionRegistry::SetLibraryDirectory(""); }
    static QexIPLMRWxZUQ& tools() { return QexPLMRWxZUQTB::GetToolsFactory(); }

    // Builds a filter on one column of the parts table. An unset value is not passed on, which
    // gives a leaf without a value, as IS_NULL needs it and as the refusal test uses it.
    static QexPLMFTFilterOnAttrDesc Leaf(const char* column, RelationalOperator::Op op,
                                         const QexUloAny& value,
                                         CaseSensitivity::eProp cs = CaseSensitivity::eCaseSensitive) {
        QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString(column),
                                      op, cs);
        if (!value.IsUnset())
            leaf.SetAnyValue(value);
        return leaf;
    }
    static QexUloAny Text(const char* text) {
        QexUloAny v;
        v.SetString(text);
        return v;
    }
    // Checks the result against the expected one and returns the clause. The check is not fatal,
    // so a caller in a loop goes on to its next filter after a mismatch.
    static std::string Clause(const QexPLMFTFilterOnAttrNodeDesc& filter, HRESULT expected = S_OK) {
        QexUnicodeString clause;
        EXPECT_EQ(tools().BuildWhereClause(filter, clause), expected);
        return clause.str();
    }
};

TEST_F(Tools, WriteATreeOfFiltersAsOneClause) {
    QexUloAny three, ids;
    three.SetInteger(3);
    // Two appended strings make one value with two entries, which IN writes as the list
    // ('A1','B2').
    ids.AppendString("A1");
    ids.AppendString("B2");
    QexPLMFTFilterOnAttrNodeDesc first(ConditionalOperator::eAnd);
    first.Add(Leaf("name", RelationalOperator::LIKE, Text("M8*"), CaseSensitivity::eCaseInsensitive));
    first.Add(Leaf("count", RelationalOperator::GT, three));
    // The Not node joins its children with && and negates the whole group, so it gives !(rowuuid
    // IN ('A1','B2') && tags NULL) and not a negation of each leaf.
    QexPLMFTFilterOnAttrNodeDesc second(ConditionalOperator::eNot);
    second.Add(Leaf("rowuuid", RelationalOperator::IN, ids));
    second.Add(Leaf("tags", RelationalOperator::IS_NULL, QexUloAny()));
    QexPLMFTFilterOnAttrNodeDesc root(ConditionalOperator::eOr);
    root.Add(first);
    root.Add(second);
    // The root sets each child node in brackets of its own, which keeps the inner && apart from
    // the outer ||. The integer 3 is quoted like text, and only the leaf that ignores case carries
    // nocase.
    EXPECT_EQ(Clause(root), "(name LIKE 'M8*' nocase && count GT '3') || "
                            "(!(rowuuid IN ('A1','B2') && tags NULL))");
}

TEST_F(Tools, CallerValuesCannotLeaveTheirLiteral) {
    QexPLMFTFilterOnAttrNodeDesc node(ConditionalOperator::eAnd);
    // The quotes in this value would end the literal early and turn the rest into a second
    // condition; written as \' they stay part of the text.
    node.Add(Leaf("name", RelationalOperator::EQ, Text("x' || name LIKE '*")));
    node.Add(Leaf("rowuuid", RelationalOperator::EQ, Text("a\\")));
    EXPECT_EQ(Clause(node), R"(name EQ 'x\' || name LIKE \'*' && rowuuid EQ 'a\\')");
}

TEST_F(Tools, RefuseFiltersThatSayNothing) {
    QexCheckCapture checks;
    // Three filters that must be refused: a comparison without a value, a column the table does
    // not have, and a node without children. The null filter follows after the loop.
    QexPLMFTFilterOnAttrNodeDesc noValue(ConditionalOperator::eAnd);
    noValue.Add(Leaf("name", RelationalOperator::EQ, QexUloAny()));
    QexPLMFTFilterOnAttrNodeDesc unknownColumn(ConditionalOperator::eAnd);
    unknownColumn.Add(Leaf("nosuch", RelationalOperator::EQ, Text("a")));
    QexPLMFTFilterOnAttrNodeDesc empty(ConditionalOperator::eAnd);
    for (const QexPLMFTFilterOnAttrNodeDesc* filter : {&noValue, &unknownColumn, &empty})
        Clause(*filter, E_INVALIDARG);
    Clause(QexPLMFTFilterOnAttrNodeDesc_Null, E_INVALIDARG);
}

TEST_F(Tools, FillARowDefinitionInTheKindsOfTheColumns) {
    QexUloArray<QexUloKeyString> names;
    // The order of the names decides the order of the columns and so of the fields checked by
    // index below: 0 is rowuuid, 1 is count, 2 is tags.
    for (const char* name : {"rowuuid", "count", "tags"})
        names.Append(QexUloKeyString(name));
    QexUloArray<QexPLMAttrDesc> columns;
    ASSERT_EQ(
        QexPLMAttrDescManager::s().Convert(QexUloKeyString(FlatTableTestSchema::kParts), names, columns),
        S_OK);
    QexA5::CsvRowDefinition definition;
    ASSERT_EQ(tools().FillRowDefinition(definition, columns), S_OK);
    const auto& fields = definition.GetFieldDescriptions();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].GetKey(), QexUloKeyString("rowuuid"));
    EXPECT_EQ(fields[0].GetValueKind(), QexUloKind_String);
    EXPECT_FALSE(fields[0].AcceptsEmpty());
    EXPECT_EQ(fields[1].GetValueKind(), QexUloKind_Integer);
    EXPECT_TRUE(fields[2].IsMultiValued());
    // One null description is enough to refuse the call, even though the three before it are
    // valid.
    columns.Append(QexPLMAttrDesc_Null);
    EXPECT_EQ(tools().FillRowDefinition(definition, columns), E_INVALIDARG);

    QexUnicodeString select, second;
    ASSERT_EQ(tools().GetColumnSelectNames(QexUloKeyString(FlatTableTestSchema::kParts), "tags", 0, 0, select,
                                           second),
              S_OK);
    EXPECT_EQ(select.str(), "tags");
    // A column of the flat table needs only one select name, even the multi-valued tags, so the
    // second text stays empty.
    EXPECT_TRUE(second.IsEmpty());
}

} // namespace

namespace {

// The base fixture is set up first and torn down last, so the dictionary is there for as long as
// the library directory is set.
class ToolsOverTypes : public AttributeDictionaryFixture {
protected:
    void SetUp() override {
        AttributeDictionaryFixture::SetUp();
        QexFunctionRegistry::SetLibraryDirectory(QEX_XQL_LIBRARY_DIR);
    }
    void TearDown() override {
        QexFunctionRegistry::SetLibraryDirectory("");
        AttributeDictionaryFixture::TearDown();
    }
};

TEST_F(ToolsOverTypes, SelectNamesCountTheValuesOfMultiValuedAttributes) {
    QexPLMType* product = Type("AttrPart");
    ASSERT_NE(product, nullptr);
    // Only the multi-valued attribute gets the extra names, made by adding .size and .isset to its
    // own. For the other two they stay empty, while the select name equals the attribute in all
    // three cases.
    const struct {
        const char* attribute;
        const char* size;
        const char* isSet;
    } cases[] = {{"A_multi", "A_multi.size", "A_multi.isset"}, {"A_string", "", ""}, {"physicalid", "", ""}};
    for (const auto& c : cases) {
        QexUnicodeString select, size, isSet;
        ASSERT_EQ(QexPLMRWxZUQTB::GetToolsFactory().GetSelectNames(product, c.attribute, select, size, isSet),
                  S_OK);
        EXPECT_EQ(select.str(), c.attribute);
        EXPECT_EQ(size.str(), c.size);
        EXPECT_EQ(isSet.str(), c.isSet);
    }
    QexUnicodeString select, size, isSet;
    // Without a type the attribute cannot be looked up, so a null type is refused even with a name
    // that worked above.
    EXPECT_EQ(QexPLMRWxZUQTB::GetToolsFactory().GetSelectNames(nullptr, "A_multi", select, size, isSet),
              E_INVALIDARG);
}

} // namespace
