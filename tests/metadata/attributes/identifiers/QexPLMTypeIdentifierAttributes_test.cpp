#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>

#include "AttributeDictionaryFixture.h"

struct QexPLMTypePeer {
    static HRESULT Keys(QexPLMType* type, QexListValQexUnicodeString& names) {
        return type->GetListOfUKId(names);
    }
    static HRESULT FromKey(QexPLMType* type, const char* key, QexUloList<QexPLMType>& types,
                           QexUloList<QexPLMAttribute>& attributes) {
        return type->GetTypesAndAttributesFromUKId(QexUnicodeString(key), types, attributes);
    }
    static HRESULT FromKey(QexPLMType* type, const char* key, QexUloList<QexPLMAttribute>& attributes,
                           QexUloOrderedSet<QexPLMType*>& extensions,
                           QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& byExtension) {
        return type->GetTypesAndAttributesFromUKId(QexUnicodeString(key), attributes, extensions,
                                                   byExtension);
    }
};

namespace {

using ByExtension = QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>;

class IdentifierAttributes : public AttributeDictionaryFixture {
protected:
    static std::vector<short> Masks(const QexUloList<QexPLMAttribute>& list) {
        std::vector<short> masks;
        for (int i = 1; i <= list.Size(); ++i)
            masks.push_back(list[i]->GetMask());
        return masks;
    }
    static std::vector<std::string> Texts(const std::vector<QexXmlTraceRecord>& records) {
        std::vector<std::string> texts;
        for (const QexXmlTraceRecord& r : records)
            if (r.level == "Error")
                texts.push_back(r.text);
        return texts;
    }
};

TEST_F(IdentifierAttributes, IdentifierSetOfAClassAndOfItsChild) {
    QexUloList<QexPLMAttribute> own;
    QexUloOrderedSet<QexPLMType*> extensions;
    ByExtension byExtension;
    ASSERT_EQ(Type("AttrPart")->ListIdentifierAttributes(own, extensions, byExtension), S_OK);
    EXPECT_EQ(Names(own), (std::vector<std::string>{"A_string", "A_int"}));
    EXPECT_EQ(Masks(own), (std::vector<short>{64, 64}));
    EXPECT_TRUE(extensions.IsEmpty());

    // The child's set names its own attribute and one declared by its parent.
    own.RemoveAll();
    ASSERT_EQ(Type("AttrChild")->ListIdentifierAttributes(own, extensions, byExtension), S_OK);
    EXPECT_EQ(Names(own), (std::vector<std::string>{"C_own", "A_string"}));

    QexUloList<QexPLMAttribute> accepted;
    EXPECT_EQ(Type("AttrChild")->ListIdentifierAttributes(accepted, 0), S_OK);
    EXPECT_EQ(Names(accepted), (std::vector<std::string>{"C_own", "A_string"}));
    QexListPtrQexPLMAttribute* list = nullptr;
    ASSERT_EQ(Type("AttrPart")->ListIdentifierAttributes(&list, 1), S_OK);
    ASSERT_EQ(list->Size(), 2);
    for (int i = 1; i <= list->Size(); ++i)
        (*list)[i]->Release();
    delete list;
}

TEST_F(IdentifierAttributes, RelationTypesHaveNoIdentifierSet) {
    QexPLMType* relation = Type("AttrRel");
    QexUloList<QexPLMAttribute> own;
    QexUloOrderedSet<QexPLMType*> extensions;
    ByExtension byExtension;
    EXPECT_EQ(relation->ListIdentifierAttributes(own, extensions, byExtension), S_OK);
    EXPECT_EQ(own.Size(), 0);
    EXPECT_EQ(relation->ListIdentifierAttributes(own, 1), S_FALSE);
    QexCheckCapture checks;
    QexUloList<QexPLMAttribute> filled;
    ASSERT_EQ(Type("AttrPart")->ListIdentifierAttributes(filled, 1), S_OK);
    EXPECT_EQ(Type("AttrPart")->ListIdentifierAttributes(filled, 1), E_INVALIDARG);
}

TEST_F(IdentifierAttributes, UniqueKeysGiveTheirAttributesForTheDefaultMask) {
    QexPLMType* part = Type("AttrPart");
    QexListValQexUnicodeString keys;
    EXPECT_EQ(QexPLMTypePeer::Keys(part, keys), S_OK);
    ASSERT_EQ(keys.Size(), 2);
    EXPECT_EQ(keys[1], "AttrKey");

    QexUloList<QexPLMType> types;
    QexUloList<QexPLMAttribute> attributes;
    ASSERT_EQ(QexPLMTypePeer::FromKey(part, "AttrKey", types, attributes), S_OK);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"A_string", "A_int"}));
    ASSERT_EQ(types.Size(), 2);
    EXPECT_EQ(types[1], nullptr);

    QexUloList<QexPLMAttribute> own;
    QexUloOrderedSet<QexPLMType*> extensions;
    ByExtension byExtension;
    ASSERT_EQ(QexPLMTypePeer::FromKey(part, "AttrKey", own, extensions, byExtension), S_OK);
    EXPECT_EQ(Names(own), (std::vector<std::string>{"A_string", "A_int"}));
    EXPECT_TRUE(extensions.IsEmpty());
}

TEST_F(IdentifierAttributes, UnknownEmptyAndAttributeLessKeysFailWithTheirMessages) {
    QexPLMType* part = Type("AttrPart");
    QexUloList<QexPLMType> types;
    QexUloList<QexPLMAttribute> attributes;
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "", types, attributes), E_INVALIDARG);
    QexTraceCapture traces;
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "Nope", types, attributes), E_FAIL);
    EXPECT_EQ(Texts(traces.XmlTraces()),
              (std::vector<std::string>{
                  "GetTypesAndAttributesFromUKId has failed on type: AttrPart with unique key: Nope",
                  "GetTypesAndAttributesFromUKId has failed on connected repo: PLM1"}));
    traces.Clear();
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "EmptyKey", types, attributes), E_FAIL);
    EXPECT_EQ(
        Texts(traces.XmlTraces()),
        (std::vector<std::string>{
            "GetTypesAndAttributesFromUKId has failed - oListAttributes.Size() < 1 - base name: AttrPart - "
            "unique key : EmptyKey",
            "GetTypesAndAttributesFromUKId has failed on base name: AttrPart - unique key : EmptyKey"}));
    EXPECT_EQ(types.Size(), 0);
    EXPECT_EQ(attributes.Size(), 0);
}

} // namespace
