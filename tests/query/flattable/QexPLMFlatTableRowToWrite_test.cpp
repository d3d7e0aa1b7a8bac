/*
 * Tests the checks a flat table row passes before it can be written. Init takes the table,
 * operation, view, values, filter and select columns together and either accepts them or returns
 * an error. The values must hold the row identifier and fit their columns, and on a table with a
 * stamp column an update or delete must state the old stamp in its filter. A row is initialised
 * once, so the loops below build a new Row for each attempt. The local Init helper fills in the
 * usual view, table and an empty select list.
 */
#include <havrel/QexPLMFlatTableRowToWrite.h>

#include <gtest/gtest.h>

#include <havrel/HavrelToolboxEnv.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>

#include "FlatTableTestSchema.h"

namespace {

using Row = QexPLMFlatTableRowToWrite;

QexUloAny Text(const char* text) {
    QexUloAny v;
    v.SetString(text);
    return v;
}

// A node over one leaf per (column, value).
QexPLMFTFilterOnAttrNodeDesc Filter(std::initializer_list<std::pair<const char*, const char*>> leaves) {
    // Must run before the leaves are built, since they look their columns up in the registry.
    FlatTableTestSchema::Register();
    QexPLMFTFilterOnAttrNodeDesc node(ConditionalOperator::eAnd);
    for (const auto& [column, value] : leaves) {
        QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString(column),
                                      RelationalOperator::EQ, CaseSensitivity::eCaseSensitive);
        leaf.SetAnyValue(Text(value));
        node.Add(leaf);
    }
    return node;
}

// rowuuid "R1" and the given string values.
QexUloKeyValueBlock Values(std::initializer_list<std::pair<const char*, const char*>> texts = {}) {
    QexUloKeyValueBlock values;
    // Present by default because no row is accepted without it; tests of other rules would
    // otherwise fail for this reason.
    values.SetValue(QexUloKeyString("rowuuid"), Text("R1"));
    for (const auto& [column, value] : texts)
        values.SetValue(QexUloKeyString(column), Text(value));
    return values;
}

HRESULT Init(Row& row, Row::eOperation op, const QexUloKeyValueBlock& values,
             const QexPLMFTFilterOnAttrNodeDesc& filter, TableViewsCRUD::eProp view = TableViewsCRUD::eMaster,
             const char* table = FlatTableTestSchema::kParts) {
    FlatTableTestSchema::Register();
    return row.Init(QexUloKeyString(table), op, view, values, filter, {});
}

TEST(QexPLMFlatTableRowToWrite, AValidRowKeepsWhatItWasGivenAndAFrozenCopyOfItsFilter) {
    const QexPLMFTFilterOnAttrNodeDesc filter = Filter({{"stamp", "S1"}});
    Row row;
    QexUloArray<QexUloKeyString> select;
    select.Append(QexUloKeyString("name"));
    ASSERT_EQ(row.Init(QexUloKeyString(FlatTableTestSchema::kParts), Row::eUpdate, TableViewsCRUD::eMaster,
                       Values({{"stamp", "S2"}, {"name", "bolt"}}), filter, select),
              S_OK);
    EXPECT_EQ(row.GetTableName(), QexUloKeyString(FlatTableTestSchema::kParts));
    EXPECT_EQ(row.GetOperationValue(), Row::eUpdate);
    EXPECT_EQ(row.GetTableViewValue(), TableViewsCRUD::eMaster);
    // Three values: rowuuid, which Values adds by itself, plus stamp and name.
    EXPECT_EQ(row.GetAttrsToWrite().GetCount(), 3);
    EXPECT_EQ(row.GetListOfSelectCond().Size(), 1);
    const QexPLMFTFilterOnAttrNodeDesc& kept = row.GetAttrFilterDesc();
    // Node equality is identity, so this shows that the row holds a body of its own and later
    // edits to the caller's filter cannot reach it.
    EXPECT_TRUE(kept != filter);
    EXPECT_EQ(kept.GetListOfTerminalNode().Size(), 1);
    QexCheckCapture checks;
    QexPLMFTFilterOnAttrNodeDesc probe = kept;
    EXPECT_EQ(probe.SetConditionalOperatorValue(ConditionalOperator::eOr), E_UNEXPECTED);
    // Initialised once for good.
    EXPECT_EQ(Init(row, Row::eUpdate, Values({{"stamp", "S2"}}), filter), E_UNEXPECTED);
}

// One Init call and its expected result; what only labels a failure message.
struct StampCase {
    const char* what;
    Row::eOperation op;
    QexPLMFTFilterOnAttrNodeDesc filter;
    QexUloKeyValueBlock values;
    HRESULT expected;
};

TEST(QexPLMFlatTableRowToWrite, TheConcurrentEngineeringStampRules) {
    // The stamp is not in the first child at all, then appears twice with different values, so the
    // cases can tell which one the search settles on.
    QexPLMFTFilterOnAttrNodeDesc twoChildren(ConditionalOperator::eOr);
    twoChildren.Add(Filter({{"name", "n"}}));
    twoChildren.Add(Filter({{"stamp", "first"}}));
    twoChildren.Add(Filter({{"stamp", "second"}}));
    // For an update the filter gives the old stamp and the values give the new one, and the two
    // must differ: S1 to S2 passes, S1 to S1 is refused. Writing no stamp at all returns E_FAIL,
    // unlike the other stamp errors. A create takes no filter, and a delete needs the old stamp
    // only. With twoChildren, "first" counts as the old stamp, so writing "second" is a real
    // change.
    const StampCase cases[] = {
        {"create without filter", Row::eCreate, QexPLMFTFilterOnAttrNodeDesc_Null, Values(), S_OK},
        {"create with a filter", Row::eCreate, Filter({{"stamp", "S1"}}), Values(), E_UNEXPECTED},
        {"update with a new stamp", Row::eUpdate, Filter({{"stamp", "S1"}}), Values({{"stamp", "S2"}}), S_OK},
        {"update without filter", Row::eUpdate, QexPLMFTFilterOnAttrNodeDesc_Null, Values({{"stamp", "S2"}}),
         E_UNEXPECTED},
        {"update whose filter has no stamp", Row::eUpdate, Filter({{"name", "n"}}), Values({{"stamp", "S2"}}),
         E_UNEXPECTED},
        {"update writing no stamp", Row::eUpdate, Filter({{"stamp", "S1"}}), Values(), E_FAIL},
        {"update writing the same stamp", Row::eUpdate, Filter({{"stamp", "S1"}}), Values({{"stamp", "S1"}}),
         E_UNEXPECTED},
        {"delete stating the stamp", Row::eDelete, Filter({{"stamp", "S1"}}), Values(), S_OK},
        {"delete stating none", Row::eDelete, Filter({{"name", "n"}}), Values(), E_UNEXPECTED},
        // The first child that gives the stamp wins, though a later one gives another.
        {"update writing the first child's stamp", Row::eUpdate, twoChildren, Values({{"stamp", "first"}}),
         E_UNEXPECTED},
        {"update writing the later child's stamp", Row::eUpdate, twoChildren, Values({{"stamp", "second"}}),
         S_OK},
        {"unknown operation", static_cast<Row::eOperation>(3), QexPLMFTFilterOnAttrNodeDesc_Null, Values(),
         E_INVALIDARG},
    };
    QexCheckCapture checks;
    for (const StampCase& c : cases) {
        Row row;
        EXPECT_EQ(Init(row, c.op, c.values, c.filter), c.expected) << c.what;
    }
}

TEST(QexPLMFlatTableRowToWrite, EveryViewNeedsTheRowIdentifierAndOtherViewsAreRefused) {
    QexCheckCapture checks;
    QexTraceCapture traces;
    for (const auto view : {TableViewsCRUD::eNone, TableViewsCRUD::eMaster, TableViewsCRUD::eDetail}) {
        Row row;
        EXPECT_EQ(Init(row, Row::eCreate, QexUloKeyValueBlock(), QexPLMFTFilterOnAttrNodeDesc_Null, view),
                  E_UNEXPECTED)
            << view;
        // A separate Row keeps the two attempts independent: same view and operation, with the row
        // identifier now present.
        Row retried;
        EXPECT_EQ(Init(retried, Row::eCreate, Values(), QexPLMFTFilterOnAttrNodeDesc_Null, view), S_OK)
            << view;
    }
    Row row;
    // The values are valid here, so the view alone causes the refusal, and with E_FAIL instead of
    // E_UNEXPECTED.
    EXPECT_EQ(Init(row, Row::eCreate, Values(), QexPLMFTFilterOnAttrNodeDesc_Null, TableViewsCRUD::eView),
              E_FAIL);
    // Exactly one trace for the whole test: the missing identifiers above fail without writing
    // one.
    EXPECT_EQ(traces.Abends(),
              std::vector<std::string>{"***ERROR*** unknown enum eNone/eMaster/eDetail expected."});
}

TEST(QexPLMFlatTableRowToWrite, ValuesMustMatchTheirColumns) {
    QexUloAny number, list, one;
    number.SetInteger(3);
    list.AppendString("a");
    list.AppendString("b");
    // A list of one element is still a list, which is why "tags" takes it but refuses the plain
    // text "a".
    one.AppendString("only");
    // "name" holds a single string, so it refuses both a number and a list; "tags" is multivalued
    // and refuses a single value. A column that is not registered is refused as well.
    const struct {
        const char* column;
        QexUloAny value;
        HRESULT expected;
    } cases[] = {
        {"count", number, S_OK},
        {"name", number, E_UNEXPECTED},
        {"name", list, E_UNEXPECTED},
        {"tags", list, S_OK},
        {"tags", one, S_OK},
        {"tags", Text("a"), E_UNEXPECTED},
        {"nosuch", Text("a"), E_UNEXPECTED},
    };
    QexCheckCapture checks;
    for (const auto& c : cases) {
        QexUloKeyValueBlock values = Values();
        values.SetValue(QexUloKeyString(c.column), c.value);
        Row row;
        EXPECT_EQ(Init(row, Row::eCreate, values, QexPLMFTFilterOnAttrNodeDesc_Null), c.expected) << c.column;
    }
    // The values are good, so only the empty table name can cause this refusal.
    Row unnamed;
    EXPECT_EQ(
        Init(unnamed, Row::eCreate, Values(), QexPLMFTFilterOnAttrNodeDesc_Null, TableViewsCRUD::eNone, ""),
        E_UNEXPECTED);
}

TEST(QexPLMFlatTableRowToWrite, ATableWithoutStampTakesUpdatesOnlyWhenTheSettingAllowsThem) {
    QexCheckCapture checks;
    Row row;
    EXPECT_EQ(Init(row, Row::eUpdate, Values(), QexPLMFTFilterOnAttrNodeDesc_Null, TableViewsCRUD::eNone,
                   FlatTableTestSchema::kPlain),
              HavrelToolboxEnv::s().NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES ? S_OK : E_UNEXPECTED);
}

TEST(QexPLMFlatTableRowToWrite, ATableWithoutStampTakesDeletesInTheHarness) {
    // The variable has to be set before anything reads it. If an earlier case in the same process
    // did so, setting it now would come too late, and the test is skipped.
    if (QexEnvOverride::WasRead("KIP_YKW_IN"))
        GTEST_SKIP() << "the settings were read before this case";
    ASSERT_TRUE(QexEnvOverride::Set("KIP_YKW_IN", "1"));
    // Cleared so that the accepted delete is due to KIP_YKW_IN and not to this setting.
    ASSERT_TRUE(QexEnvOverride::Unset("NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES"));
    Row row;
    EXPECT_EQ(Init(row, Row::eDelete, Values(), QexPLMFTFilterOnAttrNodeDesc_Null, TableViewsCRUD::eNone,
                   FlatTableTestSchema::kPlain),
              S_OK);
}

} // namespace
