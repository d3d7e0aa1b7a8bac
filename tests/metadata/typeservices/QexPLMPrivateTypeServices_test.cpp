/*
 * Resolves types from text, walks and reduces the type tree, and asks the static type services
 * about relations, streams and attributes, all against a small test dictionary. Most cases share a
 * fixture that empties the services' cache and connects a provider before each case, because
 * look-ups are counted through the adapter's record of calls. Types that the services return go to
 * Hold, while attributes are released by hand. A second fixture installs a dictionary with two
 * more enumerations, from which the category and role lists are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMPrivateTypeServices.h>
#include <havrel/QexPLMPrivateTypeServicesForSRBuilder.h>
#include <havrel/QexPLMProtectedTypeServices.h>
#include <qex/QexCheckCapture.h>

namespace {

using Services = QexPLMPrivateTypeServices;

class PrivateTypeServices : public TypeFixture {
protected:
    // The base fixture comes first, then the cache is emptied, then the provider is added. The
    // cache is reached through static calls and does not belong to the fixture, so an entry left
    // by an earlier case could spoil the look-up counts.
    void SetUp() override {
        TypeFixture::SetUp();
        Services::FlushHashTable();
        Connect();
    }
    // The reverse of SetUp: the cache is emptied while the base fixture still stands.
    void TearDown() override {
        Services::FlushHashTable();
        TypeFixture::TearDown();
    }
    static void Connect() {
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
    }
    // Resolves a text of the form "Class/SampleProduct" and holds the type found. The pointer
    // starts null because the service refuses one that is already filled. The HRESULT is passed on
    // only when the caller asks for it.
    QexPLMType* Doublette(const char* text, HRESULT* result = nullptr) {
        QexPLMType* type = nullptr;
        const HRESULT hr = Services::GetPLMTypeFromDoublette(QexUloKeyString(text), &type);
        if (result)
            *result = hr;
        return type ? Hold(type) : nullptr;
    }
    // Counts the recorded calls whose text matches exactly, such as
    // "MetaDataService.GetPLMType(SampleProduct)". Calls add up until ClearCalls, so a test clears
    // them before the part it wants to measure.
    static int ServiceLookUps(const std::string& name) {
        const std::vector<std::string> calls = QexPLMAdapterTesting::Calls();
        return static_cast<int>(
            std::count(calls.begin(), calls.end(), "MetaDataService.GetPLMType(" + name + ")"));
    }
    // Keeps the list order, so a comparison with the result checks the order as well as the
    // content.
    static std::vector<std::string> Names(const QexUloList<QexPLMType>& types) {
        std::vector<std::string> names;
        for (QexPLMType* t : types)
            names.emplace_back(t->GetTypeId().GetName());
        return names;
    }
};

TEST_F(PrivateTypeServices, DoublettesResolveByKind) {
    HRESULT hr = S_OK;
    EXPECT_EQ(Doublette("NoSlash", &hr), nullptr);
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(Doublette("", &hr), nullptr);
    EXPECT_EQ(hr, E_INVALIDARG);
    QexPLMType* product = Doublette("Class/SampleProduct", &hr);
    ASSERT_TRUE(product);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(product->GetTypeId().GetName(), "SampleProduct");
    // A relation class asked as a class falls back to any classification.
    QexPLMType* relation = Doublette("Class/SampleRelation", &hr);
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->GetTypeId().GetName(), "SampleRelation");
    EXPECT_TRUE(Doublette("RelationClass/SampleRelation"));
    // The text is well formed but names no type, which gives E_FAIL. A text without a slash is a
    // bad argument instead.
    EXPECT_EQ(Doublette("Class/NoSuchType", &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);

    // The output must be a null pointer at a valid address. One that already holds a type is
    // refused, as is a missing output, even though the text itself would resolve.
    QexPLMType* filled = product;
    EXPECT_EQ(Services::GetPLMTypeFromDoublette(QexUloKeyString("Class/SampleProduct"), &filled), E_FAIL);
    EXPECT_EQ(Services::GetPLMTypeFromDoublette(QexUloKeyString("Class/SampleProduct"), nullptr), E_FAIL);
}

TEST_F(PrivateTypeServices, TheCacheServesARepeatedDoubletteUnlessSwitchedOff) {
    // The presence of the variable turns the cache off, whatever its value.
    const bool cacheOn = std::getenv("NO_OPTIM_PLMTYPE_HT") == nullptr;
    QexPLMAdapterTesting::ClearCalls();
    QexPLMType* first = Doublette("Class/SampleProduct");
    QexPLMType* second = Doublette("Class/SampleProduct");
    ASSERT_TRUE(first && second);
    // Both modes give the same object, so the pointers do not show whether the cache was used. The
    // look-up count does: 1 with the cache and 2 without it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(ServiceLookUps("SampleProduct"), cacheOn ? 1 : 2);
    // Doublettes are told apart by their text.
    QexPLMType* port = Doublette("Class/SamplePort");
    ASSERT_TRUE(port);
    EXPECT_NE(port, first);
    // After a flush the same object comes back, but through a new look-up, so the count is 1 in
    // either mode. The calls are cleared first to leave the earlier ones out.
    Services::FlushHashTable();
    QexPLMAdapterTesting::ClearCalls();
    EXPECT_EQ(Doublette("Class/SampleProduct"), first);
    EXPECT_EQ(ServiceLookUps("SampleProduct"), 1);
}

TEST_F(PrivateTypeServices, ConcurrentFirstUsesShareOneCache) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so that each thread writes to its own element and the vector
    // never moves under them.
    std::vector<QexPLMType*> found(8, nullptr);
    for (std::size_t i = 0; i < found.size(); ++i)
        threads.emplace_back([&found, i] {
            // Calls the service directly and not through Doublette, which would use the fixture's
            // Hold from several threads. Holding is left to the main thread after the joins. The
            // index is captured by value because the loop goes on changing it.
            Services::GetPLMTypeFromDoublette(
                QexUloKeyString(i % 2 ? "Class/SampleProduct" : "Class/SamplePort"), &found[i]);
        });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_TRUE(found[i]);
        // Even positions asked for the port and odd ones for the product, so found[4] must equal
        // found[0] and found[5] must equal found[1].
        EXPECT_EQ(found[i], found[i % 2]);
        Hold(found[i]);
    }
}

TEST_F(PrivateTypeServices, ChildrenOfATypeByDepthAndMode) {
    QexPLMType* reference = Type("PLMCoreReference");
    QexPLMType* product = Type("SampleProduct");
    ASSERT_TRUE(reference && product);
    QexUloSet<QexPLMType*> set;
    // A depth of 0 and a null type are bad arguments. A type with no children is not: it gives
    // S_FALSE and leaves the set empty.
    EXPECT_EQ(Services::GetChildren(reference, set, 0), E_INVALIDARG);
    EXPECT_EQ(Services::GetChildren(nullptr, set, 1), E_INVALIDARG);
    EXPECT_EQ(Services::GetChildren(product, set, -1), S_FALSE);
    EXPECT_TRUE(set.IsEmpty());

    QexListPtrQexPLMType children;
    ASSERT_EQ(Services::GetChildren(reference, Services::AllDescendants, children), S_OK);
    std::vector<std::string> names;
    // These lists count from 1, so the loop runs up to and including Size().
    for (int i = 1; i <= children.Size(); ++i) {
        names.emplace_back(children[i]->GetTypeId().GetName());
        Hold(children[i]);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "SampleProduct"), names.end());
    // The starting type is not counted among its own descendants.
    EXPECT_EQ(std::find(names.begin(), names.end(), "PLMCoreReference"), names.end());

    QexListPtrQexPLMType direct;
    EXPECT_EQ(Services::GetChildren(Type("PLMEntity"), Services::DirectChildren, direct), S_OK);
    for (int i = 1; i <= direct.Size(); ++i) {
        // SampleProduct derives from PLMCoreReference, so it must not show up as a direct child of
        // PLMEntity.
        EXPECT_NE(std::string(direct[i]->GetTypeId().GetName()), "SampleProduct");
        Hold(direct[i]);
    }
}

TEST_F(PrivateTypeServices, SiblingReductionKeepsTheHighestInListOrder) {
    QexPLMType* reference = Type("PLMCoreReference");
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* port = Type("SamplePort");
    ASSERT_TRUE(reference && product && port);
    QexUloList<QexPLMType> list;
    list.Append(reference);
    list.Append(product);
    list.Append(reference);
    // The product is dropped because its ancestor is in the list, and the second reference because
    // it repeats the first, so three entries become one.
    EXPECT_EQ(Names(Services::KeepSiblingTypes(list)), std::vector<std::string>{"PLMCoreReference"});
    QexUloList<QexPLMType> mixed;
    mixed.Append(product);
    mixed.Append(port);
    mixed.Append(reference);
    // The product goes although it stands before its ancestor, so the reduction looks at the whole
    // list. The unrelated port stays, and the survivors keep their order.
    EXPECT_EQ(Names(Services::KeepSiblingTypes(mixed)),
              (std::vector<std::string>{"SamplePort", "PLMCoreReference"}));
    const QexListValQexPLMTypeId ids = Services::Convert(mixed);
    // The size of 3 also shows that KeepSiblingTypes left its input as it was.
    ASSERT_EQ(ids.Size(), 3);
    EXPECT_EQ(ids[1].GetName(), "SampleProduct");
}

TEST_F(PrivateTypeServices, HighestTypeAndAncestors) {
    const QexPLMTypeH t("SampleProduct");
    const QexPLMTypeH p("PLMCoreReference");
    const QexPLMTypeH s("NewTypingProduct");
    QexUloOrderedOSet<QexPLMTypeH> unrelatedFirst;
    unrelatedFirst.Insert(s);
    unrelatedFirst.Insert(p);
    // The order of insertion decides. With the unrelated s in front the answer is null, although
    // the ancestor p follows; with p in front the answer is p.
    EXPECT_TRUE(Services::GetHighestType(t, unrelatedFirst).IsNull());
    QexUloOrderedOSet<QexPLMTypeH> parentFirst;
    parentFirst.Insert(p);
    parentFirst.Insert(s);
    EXPECT_EQ(Services::GetHighestType(t, parentFirst), p);

    QexPLMType* product = Type("SampleProduct");
    QexPLMType* port = Type("SamplePort");
    QexPLMType* entity = Type("PLMReference");
    QexUloSet<QexPLMType*> types;
    types.Insert(product);
    types.Insert(port);
    QexUloSet<QexPLMType*> candidates;
    candidates.Insert(entity);
    QexUloOMap<QexPLMType*, QexPLMType*> nearest;
    ASSERT_EQ(Services::GetHighestAncestors(types, candidates, nearest), S_OK);
    // Each of the two types asked about gets an entry. Only the number of entries is checked, not
    // the ancestor found.
    EXPECT_EQ(nearest.Size(), 2);

    QexPLMType* best = nullptr;
    ASSERT_EQ(Services::GetBestTypeUnderBusinessType(product, best), S_OK);
    EXPECT_EQ(Hold(best)->GetTypeId().GetName(), "PLMEntity");
}

TEST_F(PrivateTypeServices, NotInheritedAttributesNeedAnAncestor) {
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* reference = Type("PLMCoreReference");
    ASSERT_TRUE(product && reference);
    QexUloSet<QexPLMAttribute*> attributes;
    // The second type must be a true ancestor of the first, so the type itself and the reversed
    // pair are both refused.
    EXPECT_EQ(Services::GetNotInheritedAttributes(product, product, attributes), E_INVALIDARG);
    EXPECT_EQ(Services::GetNotInheritedAttributes(reference, product, attributes), E_INVALIDARG);
    QexListPtrQexPLMAttribute own;
    ASSERT_EQ(Services::GetNotInheritedAttributes(product, reference, own), S_OK);
    std::vector<std::string> names;
    for (int i = 1; i <= own.Size(); ++i) {
        names.push_back(own[i]->GetId().GetText().str());
        // The caller owns a reference to each attribute, so the name is copied out before the
        // release.
        own[i]->Release();
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "V_count"), names.end());
    QexListPtrQexPLMAttribute again;
    ASSERT_EQ(Services::GetNotInheritedAttributes(product, reference, again), S_OK);
    // Asking again after the first results were released gives the same number, so those releases
    // did not take attributes away from the type.
    EXPECT_EQ(again.Size(), own.Size());
    for (int i = 1; i <= again.Size(); ++i)
        again[i]->Release();
}

TEST_F(PrivateTypeServices, RelationAndStreamQuestions) {
    const struct {
        const char* type;
        unsigned char srFound;
    } cases[] = {
        {"SampleProduct", 0},  {"SamplePort", 1}, {"SampleConnection", 1},
        {"SampleInstance", 1}, {"PLMEntity", 0},
    };
    for (const auto& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_TRUE(type) << c.type;
        EXPECT_EQ(Services::IsSRFound(type), c.srFound) << c.type;
    }
    QexCheckCapture checks;
    EXPECT_EQ(Services::IsSRFound(nullptr), 0);
    EXPECT_FALSE(Services::IsCompositionalRel(Type("SampleProduct")));
    // The question can be put with a type pointer or with a handle; both forms are used here.
    EXPECT_TRUE(Services::IsCompositionalRel(QexPLMTypeH("SampleRelation")));
    EXPECT_TRUE(Services::HasSD(*Type("SamplePort")));
    EXPECT_FALSE(Services::HasSD(*Type("SampleRelation")));
}

TEST_F(PrivateTypeServices, AttributeValueTypes) {
    QexPLMType* product = Type("SampleProduct");
    ASSERT_TRUE(product);
    AttrTypes type{};
    // Starts at 9 so that the 0 expected below is seen to be written by the call.
    unsigned char multi = 9;
    EXPECT_EQ(Services::GetAttributeType(nullptr, QexString("V_count"), type, multi), E_INVALIDARG);
    EXPECT_EQ(Services::GetAttributeType(product, QexString(""), type, multi), E_INVALIDARG);
    ASSERT_EQ(Services::GetAttributeType(product, QexString("V_count"), type, multi), S_OK);
    EXPECT_EQ(multi, 0);
    QexCheckCapture checks;
    EXPECT_EQ(Services::GetAttributeType(product, QexString("V_none"), type, multi), E_FAIL);
    bool named = false;
    // Other failed checks may be recorded too, so the whole list is searched for the message that
    // names both the type and the attribute.
    for (const QexCheckRecord& record : checks.Failed())
        named = named || record.condition ==
                             "***ERROR*** unknown attribute on type: SampleProduct and on attribute V_none";
    EXPECT_TRUE(named);
}

TEST_F(PrivateTypeServices, TripletteFindsTheTypeName) {
    QexString name;
    EXPECT_EQ(QexPLMProtectedTypeServices::FindTypeNameFromTriplette(QexString("x"), QexString(""),
                                                                     QexString("SampleProduct"), name),
              E_INVALIDARG);
    // A type name that the dictionary does not have is a failed search and not a bad argument.
    EXPECT_EQ(QexPLMProtectedTypeServices::FindTypeNameFromTriplette(QexString(""), QexString("PLMSample"),
                                                                     QexString("NoSuchType"), name),
              E_FAIL);
}

class SemanticVocabulary : public TypeFixture {
protected:
    // Calls AdapterFixture::SetUp and not that of TypeFixture, because this fixture installs its
    // own dictionary. The enumerations have to be added to the copy before Install receives it.
    void SetUp() override {
        AdapterFixture::SetUp();
        nlohmann::ordered_json d = CoreDictionary();
        d["enumerations"].push_back({{"name", "C_RoleEnum"},
                                     {"enumerators",
                                      {{{"name", "None"}, {"value", 0}},
                                       {{"name", "Reference"}, {"value", 1}},
                                       {{"name", "Owner"}, {"value", 2}}}}});
        // The values are given explicitly and leave a gap: SemanticRelation stands second but has
        // the value 3, so a look-up by position would be noticed.
        d["enumerations"].push_back(
            {{"name", "C_SemanticsEnum"},
             {"enumerators",
              {{{"name", "Unset"}, {"value", 0}}, {{"name", "SemanticRelation"}, {"value", 3}}}}});
        Install(d);
    }
};

TEST_F(SemanticVocabulary, CategoriesAndRolesComeFromTheEnumerations) {
    QexListValQexString categories;
    QexListValQexString roles;
    ASSERT_EQ(QexPLMPrivateTypeServices::GetListOfCategoryAndRole(categories, roles), S_OK);
    // The lists count every enumerator, including those of value 0.
    EXPECT_EQ(roles.Size(), 3);
    EXPECT_EQ(categories.Size(), 2);
    const auto& sr = QexPLMPrivateTypeServicesForSRBuilder::get();
    // The index is the enumerator's value, so "Owner" gives 2.
    EXPECT_EQ(sr.GetIndexFromSRRole("Owner"), 2);
    EXPECT_EQ(sr.GetIndexFromSRRole("None"), -1); // value 0 is no role
    // For a category the value 0 is returned as it is, unlike for a role. An unknown category name
    // gives -1.
    EXPECT_EQ(sr.GetIndexFromSRCategory("Unset"), 0);
    EXPECT_EQ(sr.GetSRCategoryNameFromIndex(3).str(), "SemanticRelation");
    EXPECT_EQ(sr.GetSRCategoryNameFromIndex(0).str(), "");
    EXPECT_EQ(sr.GetSRRoleNameFromIndex(1).str(), "Reference");
    EXPECT_EQ(sr.GetIndexFromSRCategory("Nope"), -1);
}

TEST_F(PrivateTypeServices, CategoriesWithoutTheEnumerationsFail) {
    QexListValQexString categories;
    QexListValQexString roles;
    // This fixture adds no such enumerations, so the call fails and leaves both lists empty.
    EXPECT_EQ(QexPLMPrivateTypeServices::GetListOfCategoryAndRole(categories, roles), E_FAIL);
    EXPECT_TRUE(categories.IsEmpty() && roles.IsEmpty());
}

} // namespace

namespace {

TEST_F(PrivateTypeServices, ParentOfAMinorVersionableType) {
    // SampleProduct's own class reads NewMinorRevisionAvailability "Yes".
    EXPECT_TRUE(Type("PLMCoreReference")->IsParentOfMinorVersionableType());
    // Asked a second time to show that the answer holds when repeated.
    EXPECT_TRUE(Type("PLMCoreReference")->IsParentOfMinorVersionableType());
    // The answer is about the types below, not the type itself, so the minor versionable product
    // does not count as its own parent.
    EXPECT_FALSE(Type("SampleProduct")->IsParentOfMinorVersionableType());
    EXPECT_FALSE(Type("SamplePort")->IsParentOfMinorVersionableType());
}

} // namespace
