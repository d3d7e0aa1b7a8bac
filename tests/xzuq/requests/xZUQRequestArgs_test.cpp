/*
 * Checks the request instruction record: its defaults, how copies share a row definition, how
 * identifiers are counted through nested instructions, and when an instruction qualifies for
 * ZUvado. WithIds, MultiOf and Typed build the records, and MultiOf nests what the other two
 * return. The ZUvado cases depend on state outside the test object, an activation flag and the
 * type dictionary hooks, which their fixture replaces before each test and puts back afterwards.
 */
#include <havrel/xZUQRequestArgs.h>

#include <string>

#include <gtest/gtest.h>

#include <havrel/QexPLMZUvadoEnv.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexUloSR.h>

namespace {

using namespace xZUQRequest;

Args WithIds(int n, EMode mode = Query, EType type = Bus) {
    Args a;
    a.Mode = mode;
    a.Type = type;
    for (int i = 0; i < n; ++i)
        a.ModifyObjectIdsList().Ids.Append(QexUuid());
    return a;
}

// The type decides how the result is counted: under NoType the lists of the sub-instructions are
// added up, under Bus only its own list counts. The enumerator MultiRequests gives the mode, while
// the member of the same name holds the sub-instructions.
Args MultiOf(EType type, std::initializer_list<Args> subs) {
    Args a;
    a.Mode = MultiRequests;
    a.Type = type;
    for (const Args& sub : subs)
        a.MultiRequests.Append(sub);
    return a;
}

TEST(xZUQRequestArgs, DefaultsAreThoseOfAnEmptyInstruction) {
    const Args a;
    EXPECT_EQ(a.Mode, NoMode);
    EXPECT_EQ(a.Type, NoType);
    EXPECT_EQ(a.SearchMode, QueryOnServer);
    EXPECT_EQ(a.AnswerFormat, 2);
    EXPECT_EQ(a.DumpSeparator, "|");
    EXPECT_EQ(a.GetObjectIdsList().ListId, 0);
    EXPECT_EQ(a.GetObjectIdsList().Size(), 0);
    EXPECT_EQ(a.GetCsvRowDefinition(), nullptr);
    EXPECT_TRUE(a.StoreInfos.IsList());
    EXPECT_EQ(a.StoreInfos.GetSize(), 0);
    EXPECT_EQ(a.Procedure.ToString(), ".0.0.0");
    EXPECT_EQ(a.OidsCount(), 0);
}

TEST(xZUQRequestArgs, CopiesShareTheRowDefinitionWithOneReferenceEach) {
    QexUloSR<QexA5::CsvRowDefinition> definition;
    // Attach takes over the reference the new object starts with, so the count is 1 here and 2
    // once the instruction holds it as well.
    definition.Attach(new QexA5::CsvRowDefinition());
    Args a = WithIds(2);
    a.WhereClause = "w";
    a.SetCsvRowDefinition(definition.Get());
    EXPECT_EQ(definition->GetRefCount(), 2u);
    {
        Args copy(a);
        Args assigned;
        assigned = copy;
        EXPECT_EQ(definition->GetRefCount(), 4u);
        EXPECT_EQ(assigned.WhereClause, "w");
        EXPECT_EQ(assigned.OidsCount(), 2);
        // The copy and the assignment added one reference each, giving 4. A move hands its
        // reference over instead of adding one, so the count stays at 4.
        Args moved(std::move(assigned));
        EXPECT_EQ(definition->GetRefCount(), 4u);
        moved.SetCsvRowDefinition(nullptr);
        EXPECT_EQ(definition->GetRefCount(), 3u);
    }
    // Leaving the block released the reference of copy, from 3 to 2; assigned had none left to
    // give back.
    EXPECT_EQ(definition->GetRefCount(), 2u);
    // Setting the pointer that is already held must leave the count balanced.
    a.SetCsvRowDefinition(definition.Get());
    EXPECT_EQ(definition->GetRefCount(), 2u);
}

TEST(xZUQRequestArgs, SetObjectIdsListCopiesIdentifiersAndListNumber) {
    UuidList ids;
    ids.Ids.Append(QexUuid());
    ids.ListId = 7;
    Args a;
    a.SetObjectIdsList(ids);
    EXPECT_EQ(a.GetObjectIdsList().ListId, 7);
    // Identifiers are indexed from 1, so this is the first one.
    EXPECT_EQ(a.GetObjectIdsList().Ids[1], ids.Ids[1]);
}

TEST(xZUQRequestArgs, CountsIdentifiersOfOneLevelForAMultiOfNoType) {
    Args multi = MultiOf(NoType, {WithIds(3), WithIds(4)});
    multi.ModifyObjectIdsList().Ids.Append(QexUuid());
    // 3 + 4 from the sub-instructions; the identifier in the outer list does not count under
    // NoType.
    EXPECT_EQ(multi.OidsCount(), 7);
    Args nested = MultiOf(NoType, {multi, WithIds(1)});
    // Counting goes down one level only: multi adds the single identifier of its own list, not its
    // 7, and WithIds(1) adds the other.
    EXPECT_EQ(nested.OidsCount(), 2);
    Args typed = MultiOf(Bus, {WithIds(3)});
    typed.ModifyObjectIdsList().Ids.Append(QexUuid());
    EXPECT_EQ(typed.OidsCount(), 1);
}

// Answers with three outcomes: S_OK for a match, S_FALSE for no match and E_FAIL for the type
// named Broken. S_FALSE is a success code, so a caller that tests with SUCCEEDED alone would take
// it for a match.
HRESULT KindOfReference(const QexPLMTypeId& typeId, const QexPLMRepositoryName&, std::string_view name) {
    QexUnicodeString typeName;
    QexPLMTypeDescriptor(typeId).GetTypeName(typeName);
    if (typeName == "MyReference" && name == "HQMReference")
        return S_OK;
    if (typeName == "MyInstance" && name == "HQMInstance")
        return S_OK;
    return typeName == "Broken" ? E_FAIL : S_FALSE;
}

class ZUvado : public ::testing::Test {
protected:
    void SetUp() override {
        _was = QexPLMZUvadoEnv::s().IsZUvadoActivated();
        QexPLMZUvadoEnv::s().ChangeZUvadoActivation(true);
        QexPLMTypeDictionaryHooks hooks;
        hooks.IsKindOf = &KindOfReference;
        // Installing returns the hooks that were in place before, which TearDown needs to restore
        // them.
        _hooks = QexPLMInstallTypeDictionaryHooks(hooks);
    }
    void TearDown() override {
        QexPLMInstallTypeDictionaryHooks(_hooks);
        QexPLMZUvadoEnv::s().ChangeZUvadoActivation(_was);
    }
    bool _was = false;
    QexPLMTypeDictionaryHooks _hooks;
};

Args Typed(EMode mode, EType type, const char* name = "") {
    Args a;
    a.Mode = mode;
    a.Type = type;
    a.TypeName = QexUloKeyString(name);
    return a;
}

TEST_F(ZUvado, SearchesAndExpandsOnReferencesAndInstances) {
    EXPECT_TRUE(Typed(Search, Bus).IsZUvadoSupported());
    EXPECT_TRUE(Typed(Expand, Conn).IsZUvadoSupported());
    EXPECT_FALSE(Typed(Query, Bus).IsZUvadoSupported());
    EXPECT_FALSE(Typed(Search, Path).IsZUvadoSupported());
    EXPECT_TRUE(Typed(Search, Bus, "MyReference").IsZUvadoSupported());
    EXPECT_TRUE(Typed(Search, Conn, "MyInstance").IsZUvadoSupported());
    EXPECT_FALSE(Typed(Search, Bus, "Other").IsZUvadoSupported());
    // The hook fails for this type, and a failed lookup counts as not supported.
    EXPECT_FALSE(Typed(Search, Bus, "Broken").IsZUvadoSupported());
    // One supported sub-instruction is enough: the Query does not qualify, the Expand does.
    EXPECT_TRUE(MultiOf(NoType, {Typed(Query, Bus), Typed(Expand, Bus)}).IsZUvadoSupported());
    EXPECT_FALSE(MultiOf(NoType, {Typed(Query, Bus)}).IsZUvadoSupported());
    EXPECT_FALSE(MultiOf(Bus, {}).IsZUvadoSupported());
    // The activation flag overrides the rest: the instruction that passed at the top of this test
    // is now refused.
    QexPLMZUvadoEnv::s().ChangeZUvadoActivation(false);
    EXPECT_FALSE(Typed(Search, Bus).IsZUvadoSupported());
}

TEST(xZUQRequestEnums, HaveTheirTexts) {
    EXPECT_STREQ(ToString(MultiRequests), "MultiRequests");
    // One past MultiRequests, the last mode, whose value is 8.
    EXPECT_STREQ(ToString(static_cast<EMode>(9)), "Unknown mode");
    EXPECT_STREQ(ToString(static_cast<EMode>(-1)), "Unknown mode");
    EXPECT_STREQ(ToString(QueryOnIndex), "OnIndex");
    EXPECT_STREQ(ToString(QueryOnServer), "OnServer");
    EXPECT_STREQ(ToString(static_cast<ESearchMode>(2)), "Unknown search mode");
    EXPECT_STREQ(ToString(MassiveLink), "MassiveLink");
    EXPECT_STREQ(ToString(MultiTypes), "MultiTypes");
    EXPECT_STREQ(ToString(static_cast<EType>(19)), "Unknown Type");
    const char* modes[] = {"NoMode", "Add",    "Delete", "Get",          "Post",
                           "Query",  "Search", "Expand", "MultiRequests"};
    // The position in the array is the enumerator's value, so a new mode needs its text at the
    // same place and a larger bound here.
    for (int i = 0; i < 9; ++i)
        EXPECT_STREQ(ToString(static_cast<EMode>(i)), modes[i]);
    const char* types[] = {"NoType",          "Bus",         "Conn",        "Path",      "Ticket",
                           "MassiveLink",     "ListPolicy",  "Set",         "FlatTable", "ListProcedure",
                           "init_repo",       "checkout",    "checkin",     "commit",    "branch",
                           "query_contentid", "LoadSession", "JSProcedure", "MultiTypes"};
    for (int i = 0; i < 19; ++i)
        EXPECT_STREQ(ToString(static_cast<EType>(i)), types[i]);
}

} // namespace
