// Mask aliases and numbers, the lists built from them and the masks built for each type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexPLMMaskCstDef.h>
#include <havrel/QexPLMMaskCstDefPrivate.h>
#include <havrel/QexPLMMaskFilterTypeConverter.h>
#include <havrel/QexPLMMaskHelpers.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>

// Forwards to the helpers under test so that the cases below can call them by short names; it adds
// no logic of its own.
struct QexPLMMaskHelpersPeer {
    static QexUnicodeString Alias(short mask) { return QexPLMMaskHelpers::GetMaskAliasFromPLMMask(mask); }
    static HRESULT Mask(const char* alias, short& mask) {
        return QexPLMMaskHelpers::GetPLMMaskFromMaskAlias(alias, mask);
    }
    static const QexUloArray<int>& List(QexPLMType* type) { return QexPLMMaskHelpers::ListMask(type); }
    static const QexUloArray<int>& ListLessDefault(QexPLMType* type) {
        return QexPLMMaskHelpers::ListMaskLessDefault(type);
    }
};

struct QexPLMTypePeer {
    static short ReplaceNull(short mask) { return QexPLMType::_ReplaceNULLByDefaultMask(mask); }
};

namespace {

using P = QexPLMMaskHelpersPeer;

// Only 0 is replaced, by 64, the number of DEFAULT. Other values pass unchanged, even 40, which
// combines two masks, and -1.
TEST(QexPLMType, MaskZeroStandsForDefault) {
    EXPECT_EQ(QexPLMTypePeer::ReplaceNull(0), 64);
    for (short mask : {1, 8, 40, 64, 128, -1})
        EXPECT_EQ(QexPLMTypePeer::ReplaceNull(mask), mask);
}

std::vector<std::string> Texts(const QexUloArray<QexUnicodeString>& list) {
    std::vector<std::string> out;
    for (const QexUnicodeString& s : list)
        out.push_back(s.str());
    return out;
}

std::vector<int> Numbers(const QexUloArray<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

TEST(QexPLMMaskCstDef, AliasesAndLists) {
    const QexPLMMaskCstDef& m = QexPLMMaskCstDef::s();
    const QexUnicodeString* members[] = {&m.WRITE, &m.READ,   &m.QUERY,   &m.EZQUERY,
                                         &m.TREE,  &m.CREATE, &m.DEFAULT, &m.LIST};
    const char* texts[] = {"WRITE", "READ", "QUERY", "EZQUERY", "TREE", "CREATE", "DEFAULT", "LIST"};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(members[i]->str(), texts[i]);
    const QexPLMMaskCstDefPrivate& p = QexPLMMaskCstDefPrivate::s();
    using V = std::vector<std::string>;
    // Each list is the one before it with an alias removed: the first leaves out DEFAULT, the
    // second also LIST, the third also TREE. The order of the rest stays the same.
    EXPECT_EQ(Texts(p.AllMasksLessDflt), (V{"CREATE", "WRITE", "QUERY", "EZQUERY", "READ", "LIST", "TREE"}));
    EXPECT_EQ(Texts(p.AllMasksLessDfltAndList), (V{"CREATE", "WRITE", "QUERY", "EZQUERY", "READ", "TREE"}));
    EXPECT_EQ(Texts(p.AllMasksLessDfltListAndTree), (V{"CREATE", "WRITE", "QUERY", "EZQUERY", "READ"}));
    EXPECT_EQ(p.NbOfMasksLessDflt, 7);
    // The caller owns the returned list, which has one null entry for each of the seven masks
    // other than DEFAULT.
    QexUloList<HQMIDicMask>* nulls = QexPLMMaskCstDefPrivate::GetListOfNullPtrForAllMasksLessDflt();
    ASSERT_EQ(nulls->Size(), 7);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ((*nulls)[i], nullptr);
    delete nulls;
}

// The two directions are not inverses. 8 and 32 both read as READ, but READ gives 8 + 32 = 40, and
// 40 itself has no alias. LIST is an alias without a number, and the lookup is case-sensitive.
TEST(QexPLMMaskHelpers, NumbersAndAliases) {
    const struct {
        short mask;
        const char* alias;
    } toAlias[] = {{1, "WRITE"},    {2, "QUERY"},  {4, "EZQUERY"}, {8, "READ"}, {16, "CREATE"}, {32, "READ"},
                   {64, "DEFAULT"}, {128, "TREE"}, {0, ""},        {40, ""},    {3, ""},        {256, ""}};
    for (const auto& c : toAlias)
        EXPECT_EQ(P::Alias(c.mask).str(), c.alias) << c.mask;
    const struct {
        const char* alias;
        HRESULT result;
        short mask;
    } toMask[] = {{"WRITE", S_OK, 1},    {"READ", S_OK, 40},   {"QUERY", S_OK, 2},    {"EZQUERY", S_OK, 4},
                  {"TREE", S_OK, 128},   {"CREATE", S_OK, 16}, {"DEFAULT", S_OK, 64}, {"LIST", E_FAIL, -7},
                  {"write", E_FAIL, -7}, {"", E_FAIL, -7}};
    for (const auto& c : toMask) {
        // No mask has the value -7, so finding it afterwards shows that a failed lookup leaves the
        // output untouched.
        short mask = -7;
        EXPECT_EQ(P::Mask(c.alias, mask), c.result) << c.alias;
        EXPECT_EQ(mask, c.mask) << c.alias;
    }
}

// Categories and masks number their bits differently, so each bit is translated and the results
// are combined: 4 gives 8 and 16 gives 4, so 4 | 16 gives 12. The bits 32, 64 and 128 add nothing,
// so all nine bits give 1 + 2 + 8 + 16 + 4 + 32 = 63.
TEST(QexPLMMaskFilterTypeConverter, CategoriesToMasks) {
    const struct {
        int category;
        short mask;
    } cases[] = {{1, 1},     {2, 2}, {4, 8}, {8, 16}, {16, 4}, {256, 32}, {4 | 16, 12}, {32 | 64 | 128, 0},
                 {0x1FF, 63}};
    for (const auto& c : cases)
        EXPECT_EQ(QexPLMMaskFilterTypeConverter::ConvertCategoryToMask(c.category), c.mask) << c.category;
}

// NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION is read once: each case gives it before the first read (ctest
// runs each case in a process of its own).
class QexPLMMaskListTest : public TypeFixture {
protected:
    // Returns false when the setting was already read, because a value given now would come too
    // late. The tests then skip instead of failing. A null value stands for running without the
    // setting.
    bool Given(const char* value) {
        if (QexEnvOverride::WasRead("NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION"))
            return false;
        return QexEnvOverride::Set("NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION", value);
    }
};

TEST_F(QexPLMMaskListTest, ExtensionsGetTheTreeMaskWithoutTheSetting) {
    if (!Given(nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    using V = std::vector<int>;
    // The order is part of the result, with 64, the default mask, at the end; the list without the
    // default is the same one minus that entry.
    EXPECT_EQ(Numbers(P::List(Type("SampleExtension"))), (V{1, 8, 32, 2, 4, 128, 16, 64}));
    EXPECT_EQ(Numbers(P::ListLessDefault(Type("SampleExtension"))), (V{1, 8, 32, 2, 4, 128, 16}));
    EXPECT_EQ(Numbers(P::List(Type("SampleProduct"))), (V{1, 8, 32, 2, 4, 128, 16, 64}));
    // One list per kind, the same object each time.
    EXPECT_EQ(&P::List(Type("SampleProduct")), &P::List(Type("SampleRelation")));
}

TEST_F(QexPLMMaskListTest, ExtensionsGoWithoutTheTreeMaskWithTheSetting) {
    if (!Given("1"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    using V = std::vector<int>;
    // Only 128, the tree mask, drops out from between 4 and 16. SampleProduct is no extension and
    // keeps it under the same setting.
    EXPECT_EQ(Numbers(P::List(Type("SampleExtension"))), (V{1, 8, 32, 2, 4, 16, 64}));
    EXPECT_EQ(Numbers(P::ListLessDefault(Type("SampleExtension"))), (V{1, 8, 32, 2, 4, 16}));
    EXPECT_EQ(Numbers(P::List(Type("SampleProduct"))), (V{1, 8, 32, 2, 4, 128, 16, 64}));
    EXPECT_EQ(Numbers(P::ListLessDefault(Type("SampleProduct"))), (V{1, 8, 32, 2, 4, 128, 16}));
}

// Each of the two calls reports one failed check and still returns a list that can be read, so
// callers get a size of 0 and not a null reference.
TEST_F(QexPLMMaskListTest, NullTypeIsAFailedCheckAndAnEmptyList) {
    QexCheckCapture checks;
    EXPECT_EQ(P::List(nullptr).Size(), 0);
    EXPECT_EQ(P::ListLessDefault(nullptr).Size(), 0);
    EXPECT_EQ(checks.Failed().size(), 2u);
}

} // namespace
