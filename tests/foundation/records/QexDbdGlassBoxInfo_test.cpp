/*
 * Exercises an object that stores a list of binaries together with a list of strings. Each
 * parameterised case first stores a good pair and then offers a second one, so a refusal shows up
 * as the first pair still being there. The last test covers an object in which nothing was stored
 * yet, and then both ways of copying a filled one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

#include <havrel/QexDbdGlassBoxInfo.h>

namespace {

QexBinary Block(const char* s) {
    return QexBinary(s, std::strlen(s));
}

struct ListsCase {
    int binaries;
    int strings;
    bool usable;
};

void PrintTo(const ListsCase& c, std::ostream* os) {
    *os << c.binaries << "x" << c.strings;
}

class GlassBoxLists : public testing::TestWithParam<ListsCase> {};

TEST_P(GlassBoxLists, AreKeptOnlyWhenParallelAndNotEmpty) {
    QexDbdGlassBoxInfo info;
    ASSERT_EQ(info.SetGlassBoxInfo({Block("kept")}, {"kept"}), S_OK);
    QexListValQexBinary binaries;
    QexListValQexUnicodeString strings;
    for (int i = 0; i < GetParam().binaries; ++i)
        binaries.Append(Block("b"));
    for (int i = 0; i < GetParam().strings; ++i)
        strings.Append("s");
    EXPECT_EQ(info.SetGlassBoxInfo(binaries, strings), GetParam().usable ? S_OK : E_FAIL);
    // The state is 1 after a refusal too, because the earlier pair is still held.
    EXPECT_EQ(info.State(), 1);
    QexListValQexBinary outBinaries;
    QexListValQexUnicodeString outStrings;
    ASSERT_EQ(info.GetGlassBoxInfo(outBinaries, outStrings), S_OK);
    // For 2x1 the call fails and one binary, kept, comes back; for 2x2 the two new ones do.
    EXPECT_EQ(outBinaries, GetParam().usable ? binaries : QexListValQexBinary{Block("kept")});
    EXPECT_EQ(outStrings, GetParam().usable ? strings : QexListValQexUnicodeString{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlassBoxLists,
                         testing::Values(ListsCase{2, 2, true}, ListsCase{1, 1, true}, ListsCase{2, 1, false},
                                         ListsCase{1, 2, false}, ListsCase{0, 0, false}));

TEST(QexDbdGlassBoxInfo, NewInfoIsUnusableAndCopiesCarryEverything) {
    QexDbdGlassBoxInfo info;
    EXPECT_EQ(info.State(), 0);
    // One element put in beforehand shows that a failing read leaves the caller's list alone.
    QexListValQexBinary binaries{Block("untouched")};
    QexListValQexUnicodeString strings;
    EXPECT_EQ(info.GetGlassBoxInfo(binaries, strings), E_FAIL);
    EXPECT_EQ(binaries.Size(), 1);
    // Neither value expected later is 9, so a getter that wrote nothing would be noticed.
    unsigned char activation = 9;
    info.GetGBActivation(activation);
    EXPECT_EQ(activation, 0);

    info.SetGlassBoxInfo({Block("x")}, {"y"});
    info.SetGBActivation(1);
    QexDbdGlassBoxInfo copy(info);
    QexDbdGlassBoxInfo assigned;
    assigned = info;
    // Both passes fill the same output lists, so a read has to replace their content: appending
    // would give y twice on the second pass.
    for (const QexDbdGlassBoxInfo* c : {&copy, &assigned}) {
        EXPECT_EQ(c->State(), 1);
        c->GetGBActivation(activation);
        EXPECT_EQ(activation, 1);
        EXPECT_EQ(c->GetGlassBoxInfo(binaries, strings), S_OK);
        EXPECT_EQ(strings, (QexListValQexUnicodeString{"y"}));
    }
}

} // namespace
