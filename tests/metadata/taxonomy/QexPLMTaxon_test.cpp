/*
 * Checks taxons, the categories that hold them, and the step from a taxon's value to a type. Trees
 * are filled through a peer struct, because appending goes through the classes' own _Append, and
 * are read back through the public getters. Objects are reference counted: a father holds its
 * sub-taxons, and pointers handed out by the getters must be released by the caller. The last test
 * needs the type fixture, since there a value is looked up as a type name.
 */
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMPrivateTypeServices.h>
#include <havrel/QexPLMTaxonCategory.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

// The filling friend of the taxonomy classes.
struct QexPLMTaxonomyPeer {
    static HRESULT Append(QexPLMTaxon* father, QexPLMTaxon* child) { return father->_Append(child); }
    static HRESULT Append(QexPLMTaxonCategory* category, QexPLMTaxon* taxon) {
        return category->_Append(taxon);
    }
};

namespace {

// Attach takes over the reference that new gave the object and adds none, so the handle is its
// sole owner at first. The reference count checked further down relies on this.
template <class T> QexUloSR<T> Adopt(T* p) {
    QexUloSR<T> held;
    held.Attach(p);
    return held;
}

QexUloSR<QexPLMTaxon> Taxon(const char* value, int count = 1) {
    return Adopt(new QexPLMTaxon(QexUnicodeString(value), count));
}

TEST(QexPLMTaxon, ValueCountAndEmptyValue) {
    QexUnicodeString value;
    EXPECT_EQ(Taxon("Steel", 3)->GetValueAsString(value), S_OK);
    EXPECT_EQ(value.str(), "Steel");
    // With a count of 0 the getter answers E_FAIL but still writes the value, so the output alone
    // does not tell success from failure.
    EXPECT_EQ(Taxon("Wood", 0)->GetValueAsString(value), E_FAIL);
    EXPECT_EQ(value.str(), "Wood");
    QexTraceCapture capture;
    // An empty value is reported as an abend in the trace, yet the taxon is built and keeps its
    // default count of 1.
    const auto empty = Taxon("");
    EXPECT_EQ(capture.Abends(), std::vector<std::string>{"*** ERROR ***: value of the QexPLMTaxon is empty"});
    EXPECT_EQ(empty->GetCount(), 1);
}

TEST(QexPLMTaxon, FatherAndSubTaxons) {
    const auto root = Taxon("Material");
    const auto child = Taxon("Metal");
    QexPLMTaxon** subs = nullptr;
    // Starting from 7 shows that the failing call sets the count to 0 itself.
    int count = 7;
    EXPECT_EQ(root->GetSubTaxons(subs, count), E_FAIL);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(subs, nullptr);
    EXPECT_EQ(QexPLMTaxonomyPeer::Append(root.Get(), nullptr), E_INVALIDARG);
    ASSERT_EQ(QexPLMTaxonomyPeer::Append(root.Get(), child.Get()), S_OK);
    ASSERT_EQ(root->GetSubTaxons(subs, count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(subs[0], child.Get());
    // The getter returns a new array with a reference on its entry, so the caller releases the
    // entry and then frees the array with delete[].
    subs[0]->Release();
    delete[] subs;
    QexPLMTaxon* father = nullptr;
    ASSERT_EQ(child->GetFatherTaxon(father), S_OK);
    EXPECT_EQ(father, root.Get());
    father->Release();
    father = nullptr;
    EXPECT_EQ(root->GetFatherTaxon(father), E_FAIL);
    EXPECT_EQ(father, nullptr);
}

TEST(QexPLMTaxon, AChildOutlivingItsFatherHasNoFather) {
    auto child = Taxon("Metal");
    {
        // The root dies at the end of this block while the outer handle keeps the child. The child
        // must then answer that it has no father instead of returning a pointer to a destroyed
        // object.
        const auto root = Taxon("Material");
        QexPLMTaxonomyPeer::Append(root.Get(), child.Get());
    }
    QexPLMTaxon* father = nullptr;
    EXPECT_EQ(child->GetFatherTaxon(father), E_FAIL);
}

TEST(QexPLMTaxon, CopiesShareTheirSubTaxons) {
    const auto root = Taxon("Material");
    const auto child = Taxon("Metal");
    QexPLMTaxonomyPeer::Append(root.Get(), child.Get());
    const auto copy = Adopt(new QexPLMTaxon(*root));
    // The three references are the local handle, the list in root and the list in copy. A deep
    // copy would have left the count at 2.
    EXPECT_EQ(child->GetRefCount(), 3u);
    QexPLMTaxon** subs = nullptr;
    int count = 0;
    ASSERT_EQ(copy->GetSubTaxons(subs, count), S_OK);
    EXPECT_EQ(subs[0], child.Get());
    subs[0]->Release();
    delete[] subs;
}

TEST(QexPLMTaxonCategory, TaxonsByIndex) {
    const auto category = Adopt(new QexPLMTaxonCategory(QexUnicodeString("Materials")));
    EXPECT_EQ(category->GetName().str(), "Materials");
    const auto taxon = Taxon("Metal");
    EXPECT_EQ(QexPLMTaxonomyPeer::Append(category.Get(), nullptr), E_INVALIDARG);
    ASSERT_EQ(QexPLMTaxonomyPeer::Append(category.Get(), taxon.Get()), S_OK);
    EXPECT_EQ(category->Count(), 1);
    QexPLMTaxon* found = nullptr;
    ASSERT_EQ(category->GetTaxon(0, &found), S_OK);
    EXPECT_EQ(found, taxon.Get());
    found->Release();
    QexTraceCapture capture;
    // With one taxon the valid index is 0, so -1 and 1 are the values just outside on either side.
    // Each refusal leaves the output null and adds one abend.
    for (int index : {-1, 1}) {
        found = nullptr;
        EXPECT_EQ(category->GetTaxon(index, &found), E_INVALIDARG);
        EXPECT_EQ(found, nullptr);
    }
    EXPECT_EQ(capture.Abends().size(), 2u);
    EXPECT_EQ(capture.Abends()[0], "*** ERROR ***: iIndex<0 || iIndex>=_taxonCategoryCount");
    const auto copy = Adopt(new QexPLMTaxonCategory(*category));
    EXPECT_EQ(copy->Count(), 1);
}

class TaxonTypes : public TypeFixture {
protected:
    void TearDown() override {
        // The table of the type services is flushed while the base fixture is still up.
        QexPLMPrivateTypeServices::FlushHashTable();
        TypeFixture::TearDown();
    }
};

TEST_F(TaxonTypes, ValuesResolveToTheFixturesTypes) {
    for (const char* value : {"SampleProduct", "Class/SampleProduct"}) {
        QexPLMType* type = nullptr;
        ASSERT_EQ(Taxon(value)->GetValueAsPLMType(&type), S_OK) << value;
        ASSERT_TRUE(type);
        EXPECT_EQ(Hold(type)->GetTypeId().GetName(), "SampleProduct");
    }
    EXPECT_EQ(Taxon("SampleProduct")->GetValueAsPLMType(nullptr), E_FAIL);
    QexPLMType* type = nullptr;
    // Two outcomes are accepted for an unknown type: a failure code, or success with a null
    // pointer. What must not happen is success together with a type.
    EXPECT_FALSE(SUCCEEDED(Taxon("Class/NoSuchType")->GetValueAsPLMType(&type)) && type);
}

} // namespace
