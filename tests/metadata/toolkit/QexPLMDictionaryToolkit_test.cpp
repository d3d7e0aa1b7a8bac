// Attribute elements, masks and attribute names of dictionary classes; the class of a type
// identifier; typed lists of dictionary objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexPLMDicGenericClassServices.h>
#include <havrel/QexPLMDictionaryToolkit.h>
#include <havrel/QexPLMMetaDataClassList.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheckCapture.h>

namespace {

// Two packages declare a class "Twin".
nlohmann::ordered_json Twins() {
    // The additions go on top of the core dictionary, so the Sample classes used by the other
    // tests stay available next to the twins.
    nlohmann::ordered_json d = TypeFixture::CoreDictionary();
    for (const char* package : {"TwinA", "TwinB"})
        d["packages"].push_back({{"name", package},
                                 {"modeler", package},
                                 {"usage", "Custo"},
                                 {"level", "Custo"},
                                 {"classes", {{{"name", "Twin"}, {"parent", "PLMCoreReference"}}}}});
    return d;
}

class QexPLMDictionaryToolkitTest : public TypeFixture {
protected:
    // The order matters: the extended dictionary is installed before the manager is fetched, and
    // both class handles are then looked up through that manager. The final assertion stops a test
    // early if either class is absent.
    void SetUp() override {
        TypeFixture::SetUp();
        Install(Twins());
        ASSERT_EQ(GetHQMIDicMgr(manager.Out()), S_OK);
        product = Class<HQMIDicClass>("SampleProduct");
        relation = Class<HQMIDicRelationClass>("SampleRelation");
        ASSERT_TRUE(product && relation);
    }
    // The class handles and the manager are let go before the base fixture is torn down, so this
    // fixture holds no dictionary references at that point.
    void TearDown() override {
        product.Reset();
        relation.Reset();
        manager.Reset();
        TypeFixture::TearDown();
    }
    // Looks up the class by name and then asks it for the interface I. Attach takes over the
    // reference that QueryInterface added. An unknown name or an interface the class does not
    // answer gives an empty handle, so callers test the result.
    template <class I> HQMIDicVar<I> Class(const char* name) {
        HQMIDicGenericClass_var generic;
        manager->GetGenericClass(name, generic.Out());
        I* found = nullptr;
        HQMIDicVar<I> out;
        if (generic && SUCCEEDED(generic->QueryInterface(I::InterfaceId(), reinterpret_cast<void**>(&found))))
            out.Attach(found);
        return out;
    }
    static std::vector<std::string> Names(const QexUloOSet<QexUloKeyString>& set) {
        std::vector<std::string> out;
        for (const QexUloKeyString& k : set)
            out.push_back(k.GetText().str());
        return out;
    }

    HQMIDicMgr_var manager;
    HQMIDicClass_var product;
    HQMIDicRelationClass_var relation;
};

TEST_F(QexPLMDictionaryToolkitTest, Elements) {
    QexPLMDictionaryToolkit toolkit;
    struct Case {
        const char* name;
        HRESULT result;
        HQMDicTYPE type; // 0: no element
    };
    // These lookups pass flag 1, which also finds inherited attributes such as PLM_ExternalID.
    const Case onClass[] = {{"V_description", S_OK, HQMDicSIMPLE},
                            {"V_volatile", S_OK, HQMDicVOLATILE},
                            {"PLM_ExternalID", S_OK, HQMDicSIMPLE}, // inherited
                            {"Unknown", E_FAIL, 0}};
    for (const Case& c : onClass) {
        HQMIDicElement* element = nullptr;
        EXPECT_EQ(toolkit.GetElement(product, QexUloKeyString(c.name), 1, element), c.result) << c.name;
        // A null element is compared as type 0, so one table covers both found and absent
        // attributes.
        EXPECT_EQ(element ? element->GetType() : 0, c.type) << c.name;
        if (element)
            element->Release();
    }
    // An unknown name on a relation class gives S_OK with a null element, where an ordinary class
    // gives E_FAIL. Callers must therefore test the pointer and not just the result.
    const Case onRelation[] = {{"R_role", S_OK, HQMDicSIMPLE}, {"Unknown", S_OK, 0}};
    for (const Case& c : onRelation) {
        HQMIDicElement* element = nullptr;
        EXPECT_EQ(toolkit.GetElement(relation, QexUloKeyString(c.name), 0, element), c.result) << c.name;
        EXPECT_EQ(element ? element->GetType() : 0, c.type) << c.name;
        if (element)
            element->Release();
    }
    QexCheckCapture checks;
    HQMIDicElement* element = nullptr;
    // The cast picks the overload for ordinary classes, since a bare nullptr would not name one.
    // This call and the one with an empty key each fail one check, which makes the two counted
    // below.
    EXPECT_EQ(toolkit.GetElement(static_cast<HQMIDicClass*>(nullptr), QexUloKeyString("x"), 0, element),
              E_INVALIDARG);
    EXPECT_EQ(toolkit.GetElement(relation, QexUloKeyString(), 0, element), E_INVALIDARG);
    EXPECT_EQ(checks.Failed().size(), 2u);
}

TEST_F(QexPLMDictionaryToolkitTest, Masks) {
    QexPLMDictionaryToolkit toolkit;
    QexUloList<IUnknown> masks;
    EXPECT_EQ(toolkit.GetMaskList(product, masks), S_OK);
    EXPECT_EQ(masks.Size(), 5); // DEFAULT, WRITE, QUERY, READ, LIST
    // The list is passed on without being emptied, so 6 is its size after both calls and not a
    // count taken from an empty list.
    EXPECT_EQ(toolkit.GetMaskList(relation, masks), S_OK);
    EXPECT_EQ(masks.Size(), 6);
}

TEST_F(QexPLMDictionaryToolkitTest, AttributeNamesAreAskedOncePerClassAndFlag) {
    QexPLMDictionaryToolkit toolkit;
    // The counters are cleared first, so the single call counted below comes from the first
    // listing alone.
    QexDicTesting::ResetCounts();
    QexUloOSet<QexUloKeyString> first, second, own;
    EXPECT_EQ(toolkit.ListAttributesInMetadata(product, 1, first), S_OK);
    const unsigned asked = QexDicTesting::CallCount("SampleProduct", "ListElementsWithInheritance");
    EXPECT_EQ(asked, 1u);
    // A copy shares the caches.
    QexPLMDictionaryToolkit copy(toolkit);
    // A second dictionary query here would raise the counter to 2. It stays at 1, and the names
    // are the same as those the original toolkit returned.
    EXPECT_EQ(copy.ListAttributesInMetadata(product, 1, second), S_OK);
    EXPECT_EQ(QexDicTesting::CallCount("SampleProduct", "ListElementsWithInheritance"), asked);
    EXPECT_EQ(Names(first), Names(second));
    const std::vector<std::string> names = Names(first);
    for (const char* expected : {"V_description", "V_volatile", "PLM_ExternalID", "iscomposee"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    // Flag 0 limits the answer to the class's own attributes: V_description stays and the
    // inherited PLM_ExternalID goes. The cache must therefore keep the answers for the two flags
    // apart.
    EXPECT_EQ(toolkit.ListAttributesInMetadata(product, 0, own), S_OK);
    const std::vector<std::string> ownNames = Names(own);
    EXPECT_EQ(std::find(ownNames.begin(), ownNames.end(), "PLM_ExternalID"), ownNames.end());
    EXPECT_NE(std::find(ownNames.begin(), ownNames.end(), "V_description"), ownNames.end());

    QexUloOSet<QexUloKeyString> roles;
    EXPECT_EQ(toolkit.ListAttributesInMetadata(relation, 1, roles), S_OK);
    EXPECT_EQ(Names(roles), (std::vector<std::string>{"R_role"}));
}

TEST_F(QexPLMDictionaryToolkitTest, ClassOfATypeIdentifier) {
    HQMIDicGenericClass* found = nullptr;
    EXPECT_EQ(
        QexPLMDicGenericClassServices::GetGenericClassFromTypeId(nullptr, "", "", "SampleProduct", found),
        E_INVALIDARG);
    EXPECT_EQ(
        QexPLMDicGenericClassServices::GetGenericClassFromTypeId(manager, "", "", "SampleProduct", found),
        S_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(QexPLMDicGenericClassServices::GetName(found).str(), "SampleProduct");
    found->Release();
    found = nullptr;
    // Two acceptable candidates: the manager's own answer.
    QexDicTesting::ResetCounts();
    // Twin exists in both TwinA and TwinB and no package is given, so the name alone cannot
    // decide. The counter shows that the manager was asked exactly once.
    EXPECT_EQ(QexPLMDicGenericClassServices::GetGenericClassFromTypeId(manager, "", "", "Twin", found), S_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(QexDicTesting::CallCount("HQMIDicMgr", "GetGenericClassFromTypeId"), 1u);
    found->Release();
    found = nullptr;
    // A class of the new typing only counts while the new typing is on.
    EXPECT_EQ(
        QexPLMDicGenericClassServices::GetGenericClassFromTypeId(manager, "", "", "NewTypingProduct", found),
        S_OK);
    EXPECT_EQ(found, nullptr);
    QexZazidirLevelTesting::SetNewTyping(true);
    EXPECT_EQ(
        QexPLMDicGenericClassServices::GetGenericClassFromTypeId(manager, "", "", "NewTypingProduct", found),
        S_OK);
    ASSERT_NE(found, nullptr);
    found->Release();
    // A null class gives an empty name, so the name can be asked for without testing the class
    // first.
    EXPECT_TRUE(QexPLMDicGenericClassServices::GetName(nullptr).IsEmpty());
}

TEST_F(QexPLMDictionaryToolkitTest, ClassListsHoldTheirReferences) {
    // The total taken before the block is compared again after it, when the lists are destroyed. A
    // reference that a list failed to drop would leave the total higher.
    const long before = QexDicTesting::HeldReferences();
    {
        QexPLMMetaDataClassList<HQMIDicClass> list;
        // Append returns a position counted from 0, while the index operator counts from 1:
        // product is appended at 0 and read back as copy[1].
        EXPECT_EQ(list.Append(product.Get()), 0);
        // A null entry is accepted and takes a place of its own, so the list now has two entries.
        EXPECT_EQ(list.Append(static_cast<HQMIDicClass*>(nullptr)), 1);
        QexPLMMetaDataClassList<HQMIDicClass> copy(list);
        EXPECT_EQ(copy.Append(list), 0);
        // After the copy and the append of a list of two, the size is two and not four.
        EXPECT_EQ(copy.Size(), 2);
        HQMIDicClass* first = copy[1];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(QexPLMDicGenericClassServices::GetName(first).str(), "SampleProduct");
        // The index operator adds a reference to what it returns, so the caller releases it. An
        // index past the end, such as 3 here, gives null.
        first->Release();
        EXPECT_EQ(copy[3], nullptr);
        QexPLMMetaDataClassList<HQMIDicRelationClass> relations;
        relations.Append(relation.Get());
        QexPLMMetaDataClassList<HQMIDicClass> asClasses;
        EXPECT_GT(QexDicTesting::HeldReferences(), before);
    }
    EXPECT_EQ(QexDicTesting::HeldReferences(), before);
}

} // namespace
