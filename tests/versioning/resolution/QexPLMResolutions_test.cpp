/*
 * Checks the two kinds of resolution on their own: extension resolutions, made of three texts, and
 * intension resolutions, printed as a tag with an optional branch. Getters report missing or
 * invalid parts through their result, and Compare gives the order of two objects.
 */
#include <havrel/QexPLMExtensionResolution.h>
#include <havrel/QexPLMIntensionResolution.h>

#include <gtest/gtest.h>

namespace {

using namespace QexPLMResolutionKeyNameSpace;

TEST(QexPLMExtensionResolution, GettersRefuseEmptyFields) {
    const QexPLMExtensionResolution filled("it", "br", "repo"), partial("it", "", "repo"), empty;
    QexUnicodeString a("a"), b("b"), c("c");
    EXPECT_EQ(partial.GetBranchId(b), E_FAIL);
    // One empty field fails the whole call, and the outputs are left alone: a still holds "a"
    // although the iteration reference was available.
    EXPECT_EQ(partial.GetAllAttributes(a, b, c), E_FAIL);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(empty.GetIterationRef(a), E_FAIL);
    EXPECT_EQ(empty.GetRepositoryId(c), E_FAIL);
    EXPECT_TRUE(empty.GetJoinedKey().IsEmpty());
    EXPECT_EQ(partial.GetRepositoryId(c), S_OK);
    EXPECT_EQ(c, "repo");
    EXPECT_EQ(filled.GetAllAttributes(a, b, c), S_OK);
    EXPECT_EQ(a, "it");
    EXPECT_EQ(b, "br");
    EXPECT_EQ(filled.GetJoinedKey(), "itbrrepo");
}

TEST(QexPLMExtensionResolution, ComparesFieldByField) {
    const QexPLMExtensionResolution a("a", "x", "r"), b("b", "a", "r"), a2("a", "x", "s");
    EXPECT_EQ(a.Compare(nullptr), -1);
    EXPECT_EQ(a.Compare(&a), 0);
    // The first field that differs decides: "a" before "b" gives -1, even though the second
    // fields, "x" and "a", are the other way round.
    EXPECT_EQ(a.Compare(&b), -1);
    EXPECT_EQ(b.Compare(&a), 1);
    // The first two fields are equal here, so the third decides.
    EXPECT_EQ(a.Compare(&a2), -1);
}

TEST(QexPLMIntensionResolution, PrintsTagsAndSystemTags) {
    QexUnicodeString text("unchanged");
    const QexPLMIntensionResolution none;
    EXPECT_EQ(none.GetStatus(), E_FAIL);
    EXPECT_EQ(none.GetAsString(text), E_FAIL);
    EXPECT_EQ(text, "unchanged");

    // A plain tag does not keep the branch it is given: it is missing from the text, and asking
    // for it fails.
    const QexPLMIntensionResolution tag(TAG, "v1", "dropped");
    EXPECT_EQ(tag.GetAsString(text), S_OK);
    EXPECT_EQ(text, "TAG:v1");
    EXPECT_EQ(tag.GetBranchName(text), E_FAIL);
    EXPECT_EQ(tag.GetTagValue(text), S_OK);
    EXPECT_EQ(text, "v1");

    const QexPLMIntensionResolution sys(SYSTAG, "v2", "main");
    EXPECT_EQ(sys.GetAsString(text), S_OK);
    EXPECT_EQ(text, "SYSTAG:v2@main");
    EXPECT_EQ(sys.GetBranchName(text), S_OK);
    EXPECT_EQ(text, "main");

    // A type other than TAG and SYSTAG is accepted and printed as a system tag, but without the
    // branch.
    const QexPLMIntensionResolution other(static_cast<tagType>(2), "v3", "b");
    EXPECT_EQ(other.GetAsString(text), S_OK);
    EXPECT_EQ(text, "SYSTAG:v3");
    tagType type = TAG;
    EXPECT_EQ(other.GetTagType(type), S_OK);
    EXPECT_EQ(type, 2);

    const QexPLMIntensionResolution noBranch(SYSTAG, "v4", "");
    EXPECT_EQ(noBranch.GetStatus(), E_FAIL);
    // The call fails because a system tag without a branch is invalid, yet it still writes the
    // type: the variable held 2 before and holds SYSTAG afterwards.
    EXPECT_EQ(noBranch.GetTagType(type), E_FAIL);
    EXPECT_EQ(type, SYSTAG);
}

TEST(QexPLMIntensionResolution, ComparesAndHashesItsText) {
    const QexPLMIntensionResolution a(TAG, "a", ""), b(TAG, "b", ""), invalid(SYSTAG, "x", "");
    // Null gives -10 here, which sets it apart from the -1 of an ordinary smaller value.
    EXPECT_EQ(a.Compare(nullptr), -10);
    EXPECT_EQ(a.Compare(&b), -1);
    EXPECT_EQ(b.Compare(&a), 1);
    EXPECT_EQ(a.Compare(&a), 0);
    EXPECT_EQ(invalid.Compare(&a), -1);
    // The hash is that of the printed text, so resolutions that print alike hash alike.
    EXPECT_EQ(a.Hash(), QexUnicodeString("TAG:a").ComputeHashKey());
}

} // namespace
