/*
 * Checks which attributes identify an object of a type, asked through the type's identifier set
 * and through its named unique keys. Both ways can separate a type's own attributes from those of
 * its extensions, or give one flat list. A peer struct forwards to the key methods, and the shared
 * fixture supplies the types. The last tests install a dictionary with an added class and
 * extension, because an extension's attribute appears in a set as "Extension.attribute".
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>

#include "AttributeDictionaryFixture.h"

// Forwards to the key methods and turns plain text into the string type they take. The two FromKey
// overloads mirror the two result forms: parallel lists, or own attributes plus a map by
// extension.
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
        // These lists count from 1, so the loop runs up to and including Size().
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
    // The facades are those of the DEFAULT mask, although the call names no mask.
    EXPECT_EQ(Masks(own), (std::vector<short>{64, 64}));
    EXPECT_TRUE(extensions.IsEmpty());

    // The child's set names its own attribute and one declared by its parent.
    own.RemoveAll();
    ASSERT_EQ(Type("AttrChild")->ListIdentifierAttributes(own, extensions, byExtension), S_OK);
    // The child's own C_own comes first and the inherited A_string second. A_int, which is in the
    // parent's set, is absent, so the child's set replaces the parent's instead of adding to it.
    EXPECT_EQ(Names(own), (std::vector<std::string>{"C_own", "A_string"}));

    QexUloList<QexPLMAttribute> accepted;
    EXPECT_EQ(Type("AttrChild")->ListIdentifierAttributes(accepted, 0), S_OK);
    EXPECT_EQ(Names(accepted), (std::vector<std::string>{"C_own", "A_string"}));
    QexListPtrQexPLMAttribute* list = nullptr;
    // This form allocates the list and hands out a reference for each attribute, so the caller
    // releases the elements first and then deletes the list.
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
    // The short form says S_FALSE where the long form says S_OK, both for the same empty result.
    EXPECT_EQ(relation->ListIdentifierAttributes(own, 1), S_FALSE);
    QexCheckCapture checks;
    QexUloList<QexPLMAttribute> filled;
    ASSERT_EQ(Type("AttrPart")->ListIdentifierAttributes(filled, 1), S_OK);
    // The list still holds the attributes of the call before, and a list that is not empty is
    // refused.
    EXPECT_EQ(Type("AttrPart")->ListIdentifierAttributes(filled, 1), E_INVALIDARG);
}

TEST_F(IdentifierAttributes, UniqueKeysGiveTheirAttributesForTheDefaultMask) {
    QexPLMType* part = Type("AttrPart");
    QexListValQexUnicodeString keys;
    EXPECT_EQ(QexPLMTypePeer::Keys(part, keys), S_OK);
    ASSERT_EQ(keys.Size(), 2);
    // Index 1 is the first key. The type has two, and the other tests use both.
    EXPECT_EQ(keys[1], "AttrKey");

    QexUloList<QexPLMType> types;
    QexUloList<QexPLMAttribute> attributes;
    ASSERT_EQ(QexPLMTypePeer::FromKey(part, "AttrKey", types, attributes), S_OK);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"A_string", "A_int"}));
    // There is one type entry for each attribute, and it is null here, where the attribute belongs
    // to the asked type itself.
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
    // Asked before the capture starts, so it adds nothing to the messages compared below. An empty
    // key is a bad argument, while an unknown one is a failure.
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "", types, attributes), E_INVALIDARG);
    QexTraceCapture traces;
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "Nope", types, attributes), E_FAIL);
    EXPECT_EQ(Texts(traces.XmlTraces()),
              (std::vector<std::string>{
                  "GetTypesAndAttributesFromUKId has failed on type: AttrPart with unique key: Nope",
                  "GetTypesAndAttributesFromUKId has failed on connected repo: PLM1"}));
    // Cleared so that the next comparison sees only the messages of the second failure.
    traces.Clear();
    // This key exists but has no attributes, which fails with a first message of its own.
    EXPECT_EQ(QexPLMTypePeer::FromKey(part, "EmptyKey", types, attributes), E_FAIL);
    EXPECT_EQ(
        Texts(traces.XmlTraces()),
        (std::vector<std::string>{
            "GetTypesAndAttributesFromUKId has failed - oListAttributes.Size() < 1 - base name: AttrPart - "
            "unique key : EmptyKey",
            "GetTypesAndAttributesFromUKId has failed on base name: AttrPart - unique key : EmptyKey"}));
    // Neither failure leaves anything behind in the lists.
    EXPECT_EQ(types.Size(), 0);
    EXPECT_EQ(attributes.Size(), 0);
}

// A class whose identifier set names its own attribute and one of an extension it carries, written
// "Extension.attribute" in the dictionary file.
class IdentifierSetsWithExtensions : public IdentifierAttributes {
protected:
    void SetUp() override {
        // The base fixture is set up first; the changed document is then installed over it, so the
        // classes of the file remain available.
        IdentifierAttributes::SetUp();
        std::ifstream file(FixturePath());
        nlohmann::ordered_json d = nlohmann::ordered_json::parse(file);
        // A reference into the document, so the classes pushed below become part of what is
        // installed.
        nlohmann::ordered_json& classes = d["packages"][1]["classes"];
        // In these brace lists, a list made only of pairs that start with a string becomes a JSON
        // object and anything else an array. An extra pair of braces around an object therefore
        // makes an array of one.
        classes.push_back(
            {{"name", "AttrTool"},
             {"parent", "PLMCoreReference"},
             {"attributes", {{{"name", "T_serial"}, {"primitiveType", 4}}}},
             {"identifierSet", {"T_serial", "AttrToolExt.X_tag"}},
             {"masks",
              {{{"alias", "DEFAULT"}, {"usingAttributes", {{{"attribute", "T_serial"}, {"order", 1}}}}}}}});
        // AttrTool's set names this class although it comes later, so both must be in the document
        // before it is installed.
        classes.push_back(
            {{"name", "AttrToolExt"},
             {"type", 10},
             {"scopes", {"AttrTool"}},
             {"attributes", {{{"name", "X_tag"}, {"primitiveType", 4}}}},
             {"masks",
              {{{"alias", "DEFAULT"}, {"usingAttributes", {{{"attribute", "X_tag"}, {"order", 1}}}}}}}});
        std::string message;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-prepared dictionary.
        ASSERT_TRUE(QexDicTesting::InstallJson(d, &message)) << message;
    }
};

TEST_F(IdentifierSetsWithExtensions, ExtensionAttributesGoToTheirExtensionType) {
    QexPLMType* tool = Type("AttrTool");
    ASSERT_NE(tool, nullptr);
    QexUloList<QexPLMAttribute> own;
    QexUloOrderedSet<QexPLMType*> extensions;
    ByExtension byExtension;
    ASSERT_EQ(tool->ListIdentifierAttributes(own, extensions, byExtension), S_OK);
    // The set holds two attributes, but only T_serial is the type's own. X_tag is found through
    // the map, under the extension type.
    EXPECT_EQ(Names(own), (std::vector<std::string>{"T_serial"}));
    ASSERT_EQ(extensions.Size(), 1);
    // Dereferenced only after the size is known to be 1.
    QexPLMType* extension = *extensions.begin();
    QexString name;
    extension->GetId(name);
    EXPECT_EQ(name.str(), "AttrToolExt");
    const QexUloList<QexPLMAttribute>* extensionAttributes = byExtension.Find(extension);
    ASSERT_NE(extensionAttributes, nullptr);
    EXPECT_EQ(Names(*extensionAttributes), (std::vector<std::string>{"X_tag"}));
    EXPECT_EQ(Masks(*extensionAttributes), (std::vector<short>{64}));

    // Refused unless extensions are accepted; then listed in the set's order.
    QexUloList<QexPLMAttribute> all;
    // The refusal is complete: T_serial is not left in the list, so the same list can be passed to
    // the next call.
    EXPECT_EQ(tool->ListIdentifierAttributes(all, 0), E_FAIL);
    EXPECT_EQ(all.Size(), 0);
    ASSERT_EQ(tool->ListIdentifierAttributes(all, 1), S_OK);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"T_serial", "X_tag"}));
}

TEST_F(IdentifierSetsWithExtensions, AnUnknownExtensionAttributeIsRefusedAtLoad) {
    // The three cases are an unknown class, an unknown attribute of a real extension, and an
    // existing attribute of a class that is not an extension.
    for (const char* wrong : {"NoSuchExt.X_tag", "AttrToolExt.NoSuchAttribute", "AttrTool.T_serial"}) {
        // Built anew for each case as a small document that differs only in the identifier set, so
        // the refusal can come from nothing else.
        nlohmann::ordered_json d = {
            {"packages",
             {{{"name", "P"},
               {"modeler", "P"},
               {"usage", "Core"},
               {"level", "Top"},
               {"classes",
                {{{"name", "AttrTool"}, {"attributes", {{{"name", "T_serial"}}}}, {"identifierSet", {wrong}}},
                 {{"name", "AttrToolExt"},
                  {"type", 10},
                  {"scopes", {"AttrTool"}},
                  {"attributes", {{{"name", "X_tag"}}}}}}}}}}};
        std::string message;
        EXPECT_FALSE(QexDicTesting::InstallJson(d, &message)) << wrong;
        // Only a fragment is looked for, since the rest of the message may differ from case to
        // case.
        EXPECT_NE(message.find("no simple attribute named"), std::string::npos) << message;
    }
}

} // namespace
