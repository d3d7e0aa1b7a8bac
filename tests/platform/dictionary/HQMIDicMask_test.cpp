/*
 * Covers how masks are listed, read and created, in the two modes a dictionary can have. With
 * core.json (class mode) masks are created on the class itself; with small.json (package mode)
 * they are created in a package, given an alias and then attached to a class. A mask holds
 * using-attribute masks, each leading through an attribute mask to the attribute, and Uses
 * flattens that path for comparison. The mode comes from the shared OzvDicEnvVarMgr, which tests
 * can override and must restore.
 */
#include <qex/HQMIDicMask.h>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/OzvDicEnvVarMgr.h>

#include "DictionaryFixture.h"
#include "TestElements.h"

namespace {

using MaskTest = DictionaryTest;

// (attribute name, order, access mode) of each using-attribute mask, in list order.
std::vector<std::tuple<std::string, int, int>> Uses(HQMIDicMask* mask) {
    HQMIDicList list;
    EXPECT_EQ(mask->ListUsingAttributeMasks(list), S_OK);
    std::vector<std::tuple<std::string, int, int>> uses;
    for (HQMIDicElement* e : list) {
        // The order and access mode belong to the use, while the attribute is found one step
        // further, behind the attribute mask.
        auto uam = As<HQMIDicUsingAttributeMask>(e);
        HQMIDicAttributeMask_var am;
        EXPECT_EQ(uam->GetAttributeMask(am.Out()), S_OK);
        HQMIDicElement_var attribute;
        EXPECT_EQ(am->GetAttribute(attribute.Out()), S_OK);
        // The two calls below are not checked, so a use without an order or access mode shows up
        // as 0 and looks the same as one where 0 is set.
        int order = 0, access = 0;
        uam->GetOrder(order);
        uam->GetAccessMode(access);
        uses.emplace_back(NameOf(attribute), order, access);
    }
    // The smart pointers of the loop have already let go, so only the references held by the list
    // itself remain to be given back.
    HQMIDicReleaseList(list);
    return uses;
}

TEST_F(MaskTest, MasksAreTheClassOwnInFileOrder) {
    HQMIDicList masks;
    ASSERT_EQ(Class("SampleProduct")->ListMasks(masks), S_OK);
    std::vector<std::string> aliases;
    for (HQMIDicElement* e : masks) {
        QexUnicodeString a;
        EXPECT_EQ(e->GetAlias(a), S_OK);
        aliases.push_back(a.str());
    }
    HQMIDicReleaseList(masks);
    EXPECT_EQ(aliases, (std::vector<std::string>{"DEFAULT", "WRITE", "QUERY", "READ", "LIST"}));
    ASSERT_EQ(Class("PLMCoreReference")->ListMasks(masks), S_OK);
    EXPECT_EQ(masks.Size(), 0) << "masks are not inherited";

    HQMIDicMask_var mask;
    // An alias the class does not have is no error: the result is S_FALSE and the output stays
    // empty.
    EXPECT_EQ(Class("SampleProduct")->GetMask("CREATE", mask.Out()), S_FALSE);
    EXPECT_TRUE(mask.IsEmpty());
    ASSERT_EQ(Class("SampleProduct")->GetMask("READ", mask.Out()), S_OK);
    EXPECT_EQ(Uses(mask),
              (std::vector<std::tuple<std::string, int, int>>{{"V_description", 1, 0}, {"X_note", 2, 0}}))
        << "an extension's attribute is named Extension.attribute";
}

TEST_F(MaskTest, UsingAttributeMaskValuesAndNothingRead) {
    HQMIDicMask_var mask;
    ASSERT_EQ(Class("SampleProduct")->GetMask("DEFAULT", mask.Out()), S_OK);
    HQMIDicList list;
    ASSERT_EQ(mask->ListUsingAttributeMasks(list), S_OK);
    ASSERT_EQ(list.Size(), 4);
    // The As<> results keep their own references, so the four uses stay valid after the list is
    // released just below.
    auto description = As<HQMIDicUsingAttributeMask>(list[1]);
    auto count = As<HQMIDicUsingAttributeMask>(list[2]);
    auto status = As<HQMIDicUsingAttributeMask>(list[3]);
    auto external = As<HQMIDicUsingAttributeMask>(list[4]);
    HQMIDicReleaseList(list);

    EXPECT_EQ(description->IsMandatory(), S_OK);
    EXPECT_EQ(count->IsMandatory(), S_FALSE);
    // -5 is a sentinel: description stores 100 over it, while count has no maximum length and must
    // leave it in place.
    int length = -5;
    EXPECT_EQ(description->GetMaxLength(&length), S_OK);
    EXPECT_EQ(length, 100);
    length = -5;
    EXPECT_EQ(count->GetMaxLength(&length), S_FALSE);
    EXPECT_EQ(length, -5);
    int order = 0;
    EXPECT_EQ(external->GetOrder(order), S_OK);
    // -1 is a value read from the dictionary, not a failure, so an order must not be assumed to be
    // zero or more.
    EXPECT_EQ(order, -1);
    bool tag = false;
    EXPECT_EQ(external->GetExchangeTag(tag), S_OK);
    EXPECT_TRUE(tag);
    QexUnicodeString text("untouched");
    EXPECT_EQ(description->GetDefaultValue(text), S_FALSE);
    EXPECT_EQ(text.str(), "untouched");
    EXPECT_EQ(count->GetDefaultValue(text), S_OK);
    EXPECT_EQ(text.str(), "1");
    QexListValQexUnicodeString values, displays;
    // The last argument chooses the form: 0 asks for the values and 1 for their display texts.
    // Counting from 1, displays[2] is the second of the two texts.
    EXPECT_EQ(count->ListAuthorizedValues(values, 0), S_OK);
    EXPECT_EQ(count->ListAuthorizedValues(displays, 1), S_OK);
    ASSERT_EQ(displays.Size(), 2);
    EXPECT_EQ(displays[2].str(), "one");
    HQMDicPRIMITIVEType primitive = 99;
    EXPECT_EQ(count->GetPrimitiveType(primitive), S_FALSE);
    EXPECT_EQ(primitive, 99);

    HQMIDicAttributeMask_var am;
    ASSERT_EQ(status->GetAttributeMask(am.Out()), S_OK);
    HQMIDicEnumeration_var enumeration, help;
    // The enumeration is reached through the attribute mask but comes from the attribute, so a
    // mask on an attribute without one, like description further down, gives S_FALSE.
    EXPECT_EQ(am->GetEnum(enumeration.Out()), S_OK) << "the attribute's enumeration";
    EXPECT_EQ(am->GetHelpEnum(help.Out()), S_OK);
    int value = 0;
    EXPECT_EQ(enumeration->GetValueOfKey("Released", value), S_OK);
    EXPECT_EQ(value, 2);
    // An unknown key is an error here, not the S_FALSE used for optional things that are absent.
    EXPECT_EQ(enumeration->GetValueOfKey("Unknown", value), E_FAIL);
    ASSERT_EQ(description->GetAttributeMask(am.Out()), S_OK);
    EXPECT_EQ(am->GetEnum(enumeration.Out()), S_FALSE);
}

TEST_F(MaskTest, ClassModeCreationsShowInLaterLists) {
    // Creating masks directly on a class is what this test is about, so it stops at once if the
    // fixture is not in class mode.
    ASSERT_TRUE(OzvDicEnvVarMgr::getInstance()->IsClassMaskMode());
    HQMIDicGenericClass_var c = Class("SampleConnection");
    // The first call creates the mask and the second finds it and returns S_FALSE, so callers may
    // repeat it. CreateMask further down is stricter and fails on an alias that is taken.
    EXPECT_EQ(c->CreateDefaultMask(), S_OK);
    EXPECT_EQ(c->CreateDefaultMask(), S_FALSE) << "it exists now";
    HQMIDicMask_var def;
    ASSERT_EQ(c->GetMask("DEFAULT", def.Out()), S_OK);
    EXPECT_EQ(NameOf(def), "DEFAULT");

    HQMIDicMask_var write;
    const std::uint8_t id[16] = {1};
    ASSERT_EQ(c->CreateMask("WRITE", write.Out(), QexDbBinary(id, 16)), S_OK);
    HQMIDicMask_var again;
    EXPECT_EQ(c->CreateMask("WRITE", again.Out(), QexDbBinary()), E_FAIL) << "the alias is taken";
    HQMIDicList masks;
    ASSERT_EQ(c->ListMasks(masks), S_OK);
    // The two are DEFAULT and WRITE; the refused second WRITE has added nothing.
    EXPECT_EQ(masks.Size(), 2);
    HQMIDicReleaseList(masks);

    HQMIDicSimple_var iscomposee;
    ASSERT_EQ(c->GetSimpleAttribute("iscomposee", iscomposee.Out()), S_OK);
    HQMIDicAttributeMask_var am;
    ASSERT_EQ(def->CreateAttributeMask(iscomposee, am.Out()), S_OK);
    // Two steps are needed: the attribute mask ties the attribute to the mask, then the use adds
    // its settings. Of {5, 1, 0, 2} the first is the order and the last the access mode, which is
    // why Uses reports 5 and 2.
    EXPECT_EQ(def->CreateUsingAttributeMask(am, HQMDicUsingAttributeMaskDef{5, 1, 0, 2}), S_OK);
    EXPECT_EQ(Uses(def), (std::vector<std::tuple<std::string, int, int>>{{"iscomposee", 5, 2}}));
    EXPECT_EQ(def->CreateAttributeMask(nullptr, am.Out()), E_INVALIDARG);
    EXPECT_EQ(def->CreateUsingAttributeMask(nullptr, HQMDicUsingAttributeMaskDef{}), E_INVALIDARG);
}

// Repeats the fixture with small.json, a dictionary in package mode. SetUp replaces the base
// version without calling it, so core.json is not installed first and the reference baseline is
// taken once.
class PackageMaskTest : public DictionaryTest {
protected:
    void SetUp() override { Install("small.json"); }
};

TEST_F(PackageMaskTest, PackageModeMasksAreNamedAliasUnderscoreClassAndAttached) {
    ASSERT_FALSE(OzvDicEnvVarMgr::getInstance()->IsClassMaskMode());
    HQMIDicGenericClass_var root = Class("TinyRoot");
    HQMIDicMask_var write;
    ASSERT_EQ(root->GetMask("WRITE", write.Out()), S_OK) << "attached by the file";
    EXPECT_EQ(NameOf(write), "WRITE_TinyRoot");

    HQMIDicGenericClass_var child = Class("TinyChild");
    HQMIDicPackage_var pkg;
    ASSERT_EQ(child->GetPackage(pkg.Out()), S_OK);
    HQMIDicMask_var created;
    // Creating a mask in the package only puts it there. The class finds it once it has an alias
    // and is attached, so GetMask still returns S_FALSE in between.
    ASSERT_EQ(pkg->CreateMask("QUERY_TinyChild", QexDbBinary(), created.Out()), S_OK);
    HQMIDicMask_var found;
    EXPECT_EQ(child->GetMask("QUERY", found.Out()), S_FALSE) << "not attached yet";
    // GetMask searches by this alias, "QUERY", and not by the full name "QUERY_TinyChild".
    EXPECT_EQ(created->SetAlias("QUERY"), S_OK);
    EXPECT_EQ(created->AttachToClass(child), S_OK);
    EXPECT_EQ(created->AttachToClass(root), E_FAIL) << "a mask belongs to one class";
    ASSERT_EQ(child->GetMask("QUERY", found.Out()), S_OK);
    // Compares the pointers: the class hands out the very mask that was created, not a copy.
    EXPECT_EQ(found.Get(), created.Get());
    // In this mode CreateDefaultMask does all the steps in one call: it names the mask
    // DEFAULT_TinyChild and makes it available on the class as "DEFAULT".
    EXPECT_EQ(child->CreateDefaultMask(), S_OK);
    ASSERT_EQ(child->GetMask("DEFAULT", found.Out()), S_OK);
    EXPECT_EQ(NameOf(found), "DEFAULT_TinyChild");

    HQMIDicList elements;
    ASSERT_EQ(pkg->ListElements(elements), S_OK);
    std::vector<std::string> names;
    for (HQMIDicElement* e : elements)
        names.push_back(NameOf(e));
    HQMIDicReleaseList(elements);
    // The package lists its classes first, then its masks, with new masks at the end in order of
    // creation.
    EXPECT_EQ(names, (std::vector<std::string>{"TinyRoot", "TinyChild", "TinyGrandChild", "WRITE_TinyRoot",
                                               "QUERY_TinyChild", "DEFAULT_TinyChild"}));
}

TEST_F(PackageMaskTest, ClassMaskFlagCanBeSetByTests) {
    OzvDicEnvVarMgr::getInstance()->SetClassMaskMode(true);
    EXPECT_TRUE(OzvDicEnvVarMgr::getInstance()->IsClassMaskMode());
    // std::nullopt removes the override, and the mode is again the one of the installed
    // dictionary, false for small.json. The manager is shared by the whole process, so a forced
    // value left in place would reach later tests.
    OzvDicEnvVarMgr::getInstance()->SetClassMaskMode(std::nullopt);
    EXPECT_FALSE(OzvDicEnvVarMgr::getInstance()->IsClassMaskMode());
}

} // namespace
