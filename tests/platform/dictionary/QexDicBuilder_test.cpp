/*
 * Builds dictionaries in code instead of reading them from a file, and checks that both ways
 * follow the same rules. One description is installed and read back through the manager, then
 * turned into text and given to the file loader. The other case refers to a class that does not
 * exist and must be refused by Build and by Install alike.
 */
#include <qex/QexDicBuilder.h>

#include <gtest/gtest.h>

#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexDicLoader.h>
#include <qex/QexDicTesting.h>

#include "TestElements.h"

namespace {

// A small description that touches inheritance, masks, enumerations and faults. pkg and root are
// handles that write into b, so b is returned once they have done their work. The fault makes the
// first GetAlias on BuiltChild answer E_UNEXPECTED.
QexDicBuilder TwoClasses() {
    QexDicBuilder b;
    auto pkg = b.Package("Built").Set("modeler", "Built");
    auto root = pkg.Class("BuiltRoot").Set("abstract", true);
    root.Attribute("b_name", HQMDicPRIMITIVE_STRING).Set("default", "none");
    root.Mask("DEFAULT").UsingAttribute("b_name", 3, 1).Set("mandatory", true);
    pkg.Class("BuiltChild").Set("parent", "BuiltRoot");
    b.Enumeration("BuiltEnum").Enumerator("One", 1);
    b.Fault("BuiltChild", "GetAlias", E_UNEXPECTED, 1);
    return b;
}

TEST(QexDicBuilderTest, BuildsWhatTheFileWouldSay) {
    const QexDicBuilder b = TwoClasses();
    ASSERT_TRUE(QexDicTesting::Install(b));
    HQMIDicMgr_var mgr;
    ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
    HQMIDicGenericClass_var child;
    ASSERT_EQ(mgr->GetGenericClass("BuiltChild", child.Out()), S_OK);
    HQMIDicAttribute_var attribute;
    // b_name is declared on BuiltRoot only, so finding it through the child shows that the parent
    // given by name was resolved.
    EXPECT_EQ(child->GetAttribute("b_name", attribute.Out()), S_OK);
    QexUnicodeString alias;
    EXPECT_EQ(child->GetAlias(alias), E_UNEXPECTED);
    HQMIDicGenericClass_var root;
    ASSERT_EQ(mgr->GetGenericClass("BuiltRoot", root.Out()), S_OK);
    HQMIDicMask_var mask;
    ASSERT_EQ(root->GetMask("DEFAULT", mask.Out()), S_OK);
    HQMIDicList uses;
    ASSERT_EQ(mask->ListUsingAttributeMasks(uses), S_OK);
    ASSERT_EQ(uses.Size(), 1);
    EXPECT_EQ(As<HQMIDicUsingAttributeMask>(uses[1])->IsMandatory(), S_OK);
    HQMIDicReleaseList(uses);

    // The text is a dictionary file with the same content.
    std::string message;
    auto store = QexDicLoader::LoadText(b.Text(), "text", message);
    ASSERT_TRUE(store) << message;
    // ordered_json compares members in sequence, so the text must keep their order as well as
    // their values.
    EXPECT_EQ(nlohmann::ordered_json::parse(b.Text()), b.Description());
}

TEST(QexDicBuilderTest, RefusesWhatTheFileReaderRefuses) {
    QexDicBuilder b;
    b.Package("P").Class("C").Set("parent", "Missing");
    std::string message;
    EXPECT_FALSE(b.Build(message));
    // The message has the same shape as one about a file, with "builder" standing where the file
    // name would be.
    EXPECT_EQ(message, "builder: package \"P\" > class \"C\": no class named \"Missing\"");
    EXPECT_FALSE(QexDicTesting::Install(b, &message));
    b.Package("Q").Class("D").Set("visibility", "high");
    EXPECT_FALSE(b.Build(message));
}

} // namespace
