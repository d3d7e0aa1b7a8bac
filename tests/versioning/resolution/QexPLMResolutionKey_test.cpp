/*
 * Collects extension and intension resolutions in a key and checks the JSON written for each kind,
 * the order of entries, duplicates and refused input. Adding a sub key also empties the from/to
 * maps of a process-wide service, so the tests that look at this fill the maps first.
 */
#include <havrel/QexPLMResolutionKey.h>

#include <gtest/gtest.h>

#include <havrel/QexPLMZUvadoFromToService.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

namespace {

using namespace QexPLMResolutionKeyNameSpace;

std::string Text(const QexUloJsonObject& object) {
    QexUnicodeString text;
    EXPECT_EQ(object.WriteString(text), S_OK);
    return text.str();
}

// Puts one entry made of default identifiers into the shared service, so that a later IsEmpty
// proves the maps were emptied and not just unused.
void FillFromTo() {
    QexPLMZUvadoFromToService& service = QexPLMZUvadoFromToService::s();
    ASSERT_EQ(service.SetPLMIdFrom(QexUuid(), QexPLMID()), S_OK);
    ASSERT_FALSE(service.IsEmpty());
}

TEST(QexPLMResolutionKey, EmptyKeyWritesTwoEmptyArrays) {
    const QexPLMResolutionKey key;
    QexUloJsonObject extension, intension;
    EXPECT_EQ(key.GetExtensionKeyAsJson(extension), S_OK);
    EXPECT_EQ(key.GetIntensionKeyAsJson(intension), S_OK);
    EXPECT_EQ(Text(extension), R"({"resolution_extension":[]})");
    EXPECT_EQ(Text(intension), R"({"resolution_intension":[]})");
}

TEST(QexPLMResolutionKey, WritesBothFormsInTheOrderOfAddition) {
    QexPLMResolutionKey key;
    // "it2" goes in before "it1" so that sorted output would show up as a failure.
    EXPECT_EQ(key.AddExtensionCommitReference("it2", "br", "repo"), S_OK);
    EXPECT_EQ(key.AddExtensionCommitReference(QexPLMExtensionResolution("it1", "br", "repo")), S_OK);
    // The tag type decides what becomes of the branch: TAG drops it, SYSTAG appends it after "@",
    // and the value 2 is written as SYSTAG but without its branch, which gives "SYSTAG:v0".
    EXPECT_EQ(key.AddIntensionSubKey(TAG, "v2", "ignored"), S_OK);
    EXPECT_EQ(key.AddIntensionSubKey(SYSTAG, "v1", "main"), S_OK);
    EXPECT_EQ(key.AddIntensionSubKey(static_cast<tagType>(2), "v0", "b"), S_OK);
    QexUloJsonObject extension, intension;
    ASSERT_EQ(key.GetExtensionKeyAsJson(extension), S_OK);
    ASSERT_EQ(key.GetIntensionKeyAsJson(intension), S_OK);
    EXPECT_EQ(Text(extension), R"({"resolution_extension":[)"
                               R"({"iterationref":"it2","branchid":"br","repositoryid":"repo"},)"
                               R"({"iterationref":"it1","branchid":"br","repositoryid":"repo"}]})");
    EXPECT_EQ(Text(intension), R"({"resolution_intension":["TAG:v2","SYSTAG:v1@main","SYSTAG:v0"]})");

    QexPLMResolutionKey::ExtensionSet extensions;
    QexPLMResolutionKey::IntensionSet intensions;
    EXPECT_EQ(key.GetExtension(extensions), S_OK);
    EXPECT_EQ(key.GetIntension(intensions), S_OK);
    EXPECT_EQ(extensions.Size(), 2);
    EXPECT_EQ(intensions.Size(), 3);

    QexPLMResolutionKey copy(key), assigned;
    assigned = key;
    // Assigning a key to itself must not lose its entries; the comparison below would show it.
    assigned = assigned;
    QexUloJsonObject copied;
    ASSERT_EQ(assigned.GetIntensionKeyAsJson(copied), S_OK);
    EXPECT_EQ(Text(copied), Text(intension));
}

TEST(QexPLMResolutionKey, TargetsWithMembersAreRefusedAndLeftAsTheyWere) {
    QexPLMResolutionKey key;
    key.AddExtensionCommitReference("i", "b", "r");
    QexUloJsonObject target;
    target.PutInt("x", 1);
    // The target must be empty. One that already has a member is refused before anything is
    // written, so x is still its only member at the end.
    EXPECT_EQ(key.GetExtensionKeyAsJson(target), E_INVALIDARG);
    EXPECT_EQ(key.GetIntensionKeyAsJson(target), E_INVALIDARG);
    EXPECT_EQ(QexPLMExtensionResolution("i", "b", "r").GetAsJson(target), E_INVALIDARG);
    EXPECT_EQ(Text(target), R"({"x":1})");
}

TEST(QexPLMResolutionKey, RefusedSystemTagStillEmptiesTheFromToMaps) {
    QexPLMResolutionKey key;
    FillFromTo();
    // A system tag needs a branch, so the empty one is refused and no entry is added, but the maps
    // are emptied all the same.
    EXPECT_EQ(key.AddIntensionSubKey(SYSTAG, "v", ""), E_FAIL);
    EXPECT_TRUE(QexPLMZUvadoFromToService::s().IsEmpty());
    QexPLMResolutionKey::IntensionSet intensions;
    key.GetIntension(intensions);
    EXPECT_TRUE(intensions.IsEmpty());
    // The maps are empty by now and must be filled again, or the check after the next addition
    // would prove nothing.
    FillFromTo();
    key.AddExtensionCommitReference("i", "b", "r");
    EXPECT_TRUE(QexPLMZUvadoFromToService::s().IsEmpty());
}

TEST(QexPLMResolutionKey, KeepsNoObservers) {
    QexPLMResolutionKey key;
    EXPECT_EQ(key.AddObserver(&QexPLMZUvadoFromToService::s()), E_NOTIMPL);
    EXPECT_EQ(key.DeleteObserver(&QexPLMZUvadoFromToService::s()), E_NOTIMPL);
}

TEST(QexPLMResolutionKey, ResolutionsThatOnlyRunTogetherStayTwo) {
    // Both join to "abcr", because the joined key has no separators. Equality therefore has to be
    // decided by Compare, which looks at the fields.
    const QexPLMExtensionResolution abc("ab", "c", "r"), a_bc("a", "bc", "r");
    EXPECT_EQ(abc.GetJoinedKey(), a_bc.GetJoinedKey());
    EXPECT_NE(abc.Compare(&a_bc), 0);
    QexPLMResolutionKey key;
    key.AddExtensionCommitReference(abc);
    key.AddExtensionCommitReference(a_bc);
    // The same resolution a second time adds nothing: three additions leave two entries.
    key.AddExtensionCommitReference(abc);
    QexPLMResolutionKey::ExtensionSet extensions;
    key.GetExtension(extensions);
    EXPECT_EQ(extensions.Size(), 2);
}

} // namespace
