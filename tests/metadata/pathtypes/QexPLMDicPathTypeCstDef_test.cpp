// Which path attributes are mandatory for each kind of path, and the table's texts.
#include <gtest/gtest.h>

#include <havrel/QexPLMDicPathTypeCstDef.h>

namespace {

// Each row gives a name, the two kind numbers and the expected answer, so a row can be changed
// without touching the loop. The name alone does not decide: "Role" is mandatory for (1, 1) but
// not for (0, 1) or (1, 2).
TEST(QexPLMDicPathTypeCstDefTest, MandatoryAttributesPerKindOfPath) {
    const QexPLMDicPathTypeCstDef& cst = QexPLMDicPathTypeCstDef::s();
    struct Case {
        const char* name;
        unsigned char first, second;
        unsigned char mandatory;
    };
    // "AppIndex" and "Role" answer in opposite ways for first number 1: with second number 1 only
    // "Role" is mandatory, with 2 only "AppIndex". A name the table does not know gives 0, not a
    // failure.
    const Case cases[] = {
        {"Role", 0, 1, 0},          {"Role", 0, 2, 0},          {"Role", 1, 1, 1},
        {"AppIndex", 1, 1, 0},      {"AppIndex", 1, 2, 1},      {"AppIndex", 1, 0, 1},
        {"RoleSemantics", 0, 0, 0}, {"RoleSemantics", 1, 1, 0}, {"RoleSemantics", 1, 2, 0},
        {"element", 0, 0, 1},       {"element.order", 0, 7, 1}, {"interface", 1, 2, 1},
        {"interface", 1, 1, 0},     {"IDRel", 2, 1, 1},         {"unknown", 1, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cst.IsMandAttr(QexUloKeyString(c.name), c.first, c.second), c.mandatory)
            << c.name << " " << int(c.first) << " " << int(c.second);
}

TEST(QexPLMDicPathTypeCstDefTest, TextsAndOneTable) {
    const QexPLMDicPathTypeCstDef& cst = QexPLMDicPathTypeCstDef::s();
    // Comparing addresses shows that s() hands out one object, so references to its texts can be
    // kept.
    EXPECT_EQ(&cst, &QexPLMDicPathTypeCstDef::s());
    EXPECT_EQ(cst.ksSemanticRelation, QexUloKeyString("SemanticRelation"));
    EXPECT_EQ(cst.cusSemanticRelation, QexUnicodeString("SemanticRelation"));
    EXPECT_EQ(cst.ksOwnerPhysicalId, QexUloKeyString("owner.physicalid"));
    EXPECT_EQ(cst.ksLastPIDAndRole, QexUloKeyString("LastPIDAndRole"));
    EXPECT_EQ(cst.cusOwnerPrefix, QexUnicodeString("owner:"));
    EXPECT_EQ(cst.cusPathPrefix, QexUnicodeString("path:"));
    EXPECT_EQ(cst.cusElementType, QexUnicodeString("element.type"));
}

} // namespace
