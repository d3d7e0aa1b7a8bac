/*
 * Checks the column descriptions that are built from a PLM type, either with a key and kind given
 * by the caller or with an attribute whose own type decides the kind. The type key in a
 * description comes from the tools object below, which the helper reaches through the function
 * registry, so the fixture registers it before a test builds a column. Refused input gives a
 * description of kind Invalid and one failed check. Enumeration columns also carry a factory that
 * turns integer text into an enumeration key.
 */
#include <havrel/QexTCLFieldDescriptionHelper.h>

#include <AttributeDictionaryFixture.h>
#include <gtest/gtest.h>

#include <havrel/QexA5EnumFactory.h>
#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>

namespace {

using QexA5::FieldDescription;
using H = QexTCLFieldDescriptionHelper;

// Read and write tools that name a type "T_" + its name in answers, and know no type named "Refused".
class Tools : public QexIPLMRWxZUQ {
public:
    HRESULT GetSelectNames(QexPLMType*, const QexUnicodeString&, QexUnicodeString&, QexUnicodeString&,
                           QexUnicodeString&) override {
        return E_NOTIMPL;
    }
    HRESULT GetColumnSelectNames(const QexUloKeyString&, const QexUnicodeString&, int, int, QexUnicodeString&,
                                 QexUnicodeString&) override {
        return E_NOTIMPL;
    }
    HRESULT BuildWhereClause(const QexPLMFTFilterOnAttrNodeDesc&, QexUnicodeString&) override {
        return E_NOTIMPL;
    }
    HRESULT FillRowDefinition(QexA5::CsvRowDefinition&, const QexUloArray<QexPLMAttrDesc>&) override {
        return E_NOTIMPL;
    }
    // Null and the type named PLMCoreReference are refused with the key left as it was; another
    // type gets "T_" before its name, so AttrPart gives T_AttrPart. The refusal is what lets a
    // test reach the helper's failure path with a type that does exist.
    HRESULT GetTypeKey(QexPLMType* type, QexUloKeyString& key) override {
        if (!type || type->GetId(0).GetText() == "PLMCoreReference")
            return E_FAIL;
        key = QexUloKeyString("T_" + type->GetId(0).GetText().str());
        return S_OK;
    }
};

// Has the shape the registry's callers expect: it fills a slot through a void**. The static object
// outlives each caller, so the pointer handed out needs no release, and registering again for each
// test gives the same object.
void GiveTools(void** slot) {
    static Tools tools;
    *slot = &tools;
}

// Owns the attribute references taken through Held and gives them back after each test; _part is
// not released here.
class ColumnsOfTypes : public AttributeDictionaryFixture {
protected:
    void SetUp() override {
        AttributeDictionaryFixture::SetUp();
        QexFunctionRegistry::Register(QexPLMxImplLibrary::Name, "GetPLMRWxZUQBuilderTools",
                                      reinterpret_cast<void*>(&GiveTools));
        _part = Type("AttrPart");
        ASSERT_NE(_part, nullptr);
    }
    // The attributes are released before the base class tears down, since they belong to the
    // dictionary that the base fixture set up.
    void TearDown() override {
        for (QexPLMAttribute* a : _attributes)
            a->Release();
        AttributeDictionaryFixture::TearDown();
    }
    QexPLMAttribute* Held(const char* name) {
        QexPLMAttribute* a = Attribute(_part, name);
        // A null is not stored, so TearDown can call Release on each entry without a test. The
        // caller still gets the null and has to assert on it.
        if (a)
            _attributes.push_back(a);
        return a;
    }
    QexPLMType* _part = nullptr;
    std::vector<QexPLMAttribute*> _attributes;
};

TEST_F(ColumnsOfTypes, KeyedColumnsCarryTheTypesClassificationAndKey) {
    const FieldDescription f =
        H::CreateSingleDef(_part, QexUloKeyString("name"), QexUloKind_String, false, false, false, 0);
    EXPECT_EQ(f.GetKey(), QexUloKeyString("name"));
    EXPECT_EQ(f.GetClassification(), 1);
    ASSERT_EQ(f.GetTypeKeys().size(), 1u);
    EXPECT_EQ(f.GetTypeKeys()[0], QexUloKeyString("T_AttrPart"));
    const FieldDescription m =
        H::CreateMultiDef(_part, QexUloKeyString("tags"), QexUloKind_String, true, false, 1, 2);
    EXPECT_TRUE(m.IsMultiValued());
    EXPECT_EQ(m.GetTypeKeys().size(), 1u);

    QexCheckCapture checks;
    EXPECT_EQ(H::CreateSingleDef(nullptr, QexUloKeyString("name"), QexUloKind_String, false, false, false, 0)
                  .GetValueKind(),
              QexUloKind_Invalid);
    // This type is found in the dictionary, as the assertion shows, but the tools refuse it a key.
    // With the null type above it makes two different refusals, hence the two failed checks
    // expected at the end.
    QexPLMType* refused = Type("PLMCoreReference");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(
        H::CreateMultiDef(refused, QexUloKeyString("n"), QexUloKind_String, true, false, 0, 0).GetValueKind(),
        QexUloKind_Invalid);
    EXPECT_EQ(checks.Failed().size(), 2u);
}

TEST_F(ColumnsOfTypes, AttributeColumnsTakeTheKindOfTheirType) {
    QexPLMAttribute* date = Held("A_date");
    QexPLMAttribute* text = Held("A_string");
    QexPLMAttribute* multi = Held("A_multi");
    ASSERT_TRUE(date && text && multi);
    // This overload has no parameter for accepting empty values and turns that on by itself. The
    // longer overload used for the text column below takes it as its third argument.
    const FieldDescription d = H::CreateSingleDef(_part, date, false, false, 0);
    EXPECT_EQ(d.GetKey(), QexUloKeyString("A_date"));
    EXPECT_EQ(d.GetValueKind(), QexUloKind_Date);
    EXPECT_TRUE(d.AcceptsEmpty());
    // The false is the setting for empty values, so kFlag0 stands alone in the flags; the 5 comes
    // back as number A.
    const FieldDescription t = H::CreateSingleDef(_part, text, false, true, true, 5);
    EXPECT_EQ(t.GetValueKind(), QexUloKind_String);
    EXPECT_EQ(t.GetFlags(), FieldDescription::kFlag0);
    EXPECT_EQ(t.GetNumberA(), 5);
    const FieldDescription m = H::CreateMultiDef(_part, multi, false, 3, 4);
    EXPECT_EQ(m.GetValueKind(), QexUloKind_String);
    EXPECT_TRUE(m.IsMultiValued());
    EXPECT_TRUE(m.AcceptsEmpty());

    // The attribute must fit the shape of the column: a multi-valued one is refused by
    // CreateSingleDef, a single-valued one by CreateMultiDef, and a null one as well. Each refusal
    // adds one failed check, three in all.
    QexCheckCapture checks;
    EXPECT_EQ(H::CreateSingleDef(_part, multi, true, false, false, 0).GetValueKind(), QexUloKind_Invalid);
    EXPECT_EQ(H::CreateMultiDef(_part, text, false, 0, 0).GetValueKind(), QexUloKind_Invalid);
    EXPECT_EQ(H::CreateSingleDef(_part, nullptr, false, false, 0).GetValueKind(), QexUloKind_Invalid);
    EXPECT_EQ(checks.Failed().size(), 3u);
}

TEST_F(ColumnsOfTypes, EnumerationColumnsReadIntegersThroughAFactory) {
    QexPLMAttribute* colour = Held("A_enum");
    ASSERT_NE(colour, nullptr);
    QexRawCollint values;
    QexListValQexString keys;
    ASSERT_EQ(colour->GetEnumerationInfo(values, keys), S_OK);
    ASSERT_GT(values.Size(), 0);
    const FieldDescription e = H::CreateSingleDef(_part, colour, false, false, true, 9);
    // The two kinds differ here: the text of the column is parsed as an integer, while the value
    // that comes out is an enumeration. The factory makes the step from one to the other.
    EXPECT_EQ(e.GetParsedKind(), QexUloKind_Integer);
    EXPECT_EQ(e.GetValueKind(), QexUloKind_Enum);
    EXPECT_EQ(e.GetFlags(), FieldDescription::kFlag0);
    EXPECT_EQ(e.GetNumberA(), 9);
    ASSERT_NE(e.GetFactory(), nullptr);
    EXPECT_EQ(e.GetFactory()->GetIdentifier(), "ENUMFactory_AttrPart_A_enum");
    // The two lists run in parallel and count from 1, so values[1] and keys[1] describe the same
    // entry. The integer is written as text, given to the factory, and must come back as that
    // entry's key.
    const std::string first = std::to_string(values[1]);
    QexUloAny out;
    ASSERT_EQ(e.GetFactory()->Build(first.c_str(), static_cast<int>(first.size()), e, out), S_OK);
    QexUloKeyString key;
    ASSERT_EQ(out.GetEnum(key, 1), S_OK);
    EXPECT_EQ(key.GetText(), keys[1].str());
}

} // namespace
