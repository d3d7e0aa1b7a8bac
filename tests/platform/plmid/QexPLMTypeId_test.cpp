/*
 * Checks how much of a type identifier is defined and which forms count as different keys. The
 * depth follows from the form: 0 for null, 1 for a name with classification None or Any, 2 for a
 * name with a definite classification, 3 for name, modeler and package. An empty name makes any of
 * these forms null.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include <qex/QexPLMTypeId.h>
#include <qex/QexUnicodeString.h>

namespace {

TEST(QexPLMTypeId, DefinitionDepthAndNames) {
    struct Case {
        QexPLMTypeId id;
        int depth;
        const char *name, *modeler, *package;
    };
    const Case cases[] = {
        {QexPLMTypeId_Null, 0, "", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifClass, ""), 0, "", "", ""},
        {QexPLMTypeId("", "Modeler", "Pkg"), 0, "", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifNone, "A"), 1, "A", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifAny, "A"), 1, "A", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifClass, "A"), 2, "A", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, "A"), 2, "A", "", ""},
        {QexPLMTypeId(QexPLMTypeId_ClassifExtension, "A"), 2, "A", "", ""},
        {QexPLMTypeId("A", "Modeler", "Pkg"), 3, "A", "Modeler", "Pkg"},
        {QexPLMTypeId("A", "Modeler", ""), 3, "A", "Modeler", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.modeler + "/" + std::to_string(c.depth));
        EXPECT_EQ(c.id.GetDefinitionDepth(), c.depth);
        EXPECT_EQ(c.id.IsNull(), c.depth == 0);
        EXPECT_EQ(c.id.IsNull(), c.id == QexPLMTypeId_Null);
        // Filled with "x" so that the checks below catch an output left unwritten. For a null
        // identifier the call fails and still empties all three.
        QexUnicodeString name("x"), modeler("x"), package("x");
        EXPECT_EQ(c.id.GetNames(name, modeler, package), c.depth ? S_OK : E_FAIL);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(modeler, c.modeler);
        EXPECT_EQ(package, c.package);
    }
}

TEST(QexPLMTypeId, FormsAndClassificationsAreDistinctKeys) {
    // The triplet without modeler and package differs from the plain name A, and M as modeler
    // differs from M as package, so neither form nor position may be lost in comparing.
    const QexPLMTypeId ids[] = {
        QexPLMTypeId(QexPLMTypeId_ClassifAny, "A"),
        QexPLMTypeId(QexPLMTypeId_ClassifClass, "A"),
        QexPLMTypeId(QexPLMTypeId_ClassifClass, "B"),
        QexPLMTypeId("A", "", ""),
        QexPLMTypeId("A", "M", ""),
        QexPLMTypeId("A", "", "M"),
    };
    std::unordered_set<QexPLMTypeId> keys;
    for (const QexPLMTypeId& id : ids)
        EXPECT_TRUE(keys.insert(id).second) << id.GetName() << id.GetDefinitionDepth();
    const QexPLMTypeId copy = ids[4];
    EXPECT_EQ(copy, ids[4]);
    EXPECT_EQ(copy.ComputeHashKey(), ids[4].ComputeHashKey());
    // Null sorts before a named identifier.
    EXPECT_LT(QexPLMTypeId_Null, ids[0]);
    EXPECT_EQ(QexPLMTypeId::PLMCoreRepInstance, "PLMCoreRepInstance");
}

} // namespace
