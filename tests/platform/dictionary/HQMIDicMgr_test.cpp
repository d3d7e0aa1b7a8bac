/*
 * Checks the lookups of the dictionary manager: by name, by name and type, by type identifier and
 * down the class tree. The fixture cases go through its mgr member and get results either in _var
 * holders or in HQMIDicList lists, which they hand to HQMIDicReleaseList when done. The return
 * code carries much of the meaning, because a single element that is not found answers E_FAIL
 * while several list requests answer S_FALSE when nothing matches. The last case uses no fixture,
 * as it needs a process with no dictionary installed.
 */
#include <qex/HQMIDicMgr.h>

#include "DictionaryFixture.h"

namespace {

using ManagerTest = DictionaryTest;

TEST_F(ManagerTest, LooksUpByNameAndAnswersEFailForUnknownNames) {
    HQMIDicPackage_var pkg;
    EXPECT_EQ(mgr->GetPackage("PLMSample", pkg.Out()), S_OK);
    QexUnicodeString modeler;
    EXPECT_EQ(pkg->GetModelerName(modeler), S_OK);
    EXPECT_EQ(modeler.str(), "PLMSample");

    HQMIDicGenericClass_var c;
    EXPECT_EQ(mgr->GetGenericClass("Nothing", c.Out()), E_FAIL);
    // A failed lookup must also leave the holder empty, so that a caller who tests the pointer
    // rather than the code reaches the same conclusion.
    EXPECT_TRUE(c.IsEmpty());
    HQMIDicExtension_var ext;
    EXPECT_EQ(mgr->GetExtension("SampleProduct", ext.Out()), E_FAIL) << "a class is not an extension";
    EXPECT_EQ(mgr->GetExtension("SampleExtension", ext.Out()), S_OK);
    HQMIDicPathType_var pt;
    EXPECT_EQ(mgr->GetPathType("SamplePathType", pt.Out()), S_OK);
    HQMIDicDiscipline_var d;
    EXPECT_EQ(mgr->GetDiscipline("SampleDiscipline", d.Out()), S_OK);
    HQMIDicProcedure_var p;
    EXPECT_EQ(mgr->GetProcedure("SampleProcedure", p.Out()), S_OK);
    HQMIDicFunctionOwner_var fo;
    EXPECT_EQ(mgr->GetFunctionOwner("SampleOwner", fo.Out()), S_OK);
    HQMIDicEnvironment_var env;
    EXPECT_EQ(mgr->GetEnvironment("SampleEnvironment", env.Out()), S_OK);
}

TEST_F(ManagerTest, ListsPackagesInFileOrderAndPossibleExtensions) {
    HQMIDicList packages;
    ASSERT_EQ(mgr->ListPackages(packages), S_OK);
    std::vector<std::string> names;
    for (HQMIDicElement* e : packages) {
        QexUnicodeString n;
        e->GetName(n);
        names.push_back(n.str());
    }
    // The names were copied into strings first, because the list gives up its references here and
    // its element pointers must not be used afterwards.
    HQMIDicReleaseList(packages);
    EXPECT_EQ(names, (std::vector<std::string>{"PLMCORE", "PLMSample", "PLMNewTyping"}));

    QexListValQexUnicodeString extensions;
    EXPECT_EQ(mgr->ListPossibleExtensions("SampleProduct", extensions), S_OK);
    ASSERT_EQ(extensions.Size(), 1);
    EXPECT_EQ(extensions[1].str(), "SampleExtension");
    // A class without possible extensions is a success with nothing to tell, S_FALSE, and not an
    // E_FAIL.
    EXPECT_EQ(mgr->ListPossibleExtensions("SamplePort", extensions), S_FALSE);
}

TEST_F(ManagerTest, ListsChildrenWithLevelsToTheDepthAsked) {
    // One request and its expected answer. A depth of 1 stops at the direct children, and -1 goes
    // on down: from PLMReference, depth 1 gives two names, while -1 also gives SampleProduct and
    // NewTypingProduct at level 2. Direct children have level 1, so the root itself is not listed.
    struct Case {
        const char* root;
        HQMDicTYPE type;
        int depth;
        std::vector<std::pair<std::string, int>> children;
    };
    const Case cases[] = {
        {"PLMReference", HQMDicCLASS, 1, {{"PLMCoreReference", 1}, {"PLMCoreRepReference", 1}}},
        {"PLMReference",
         HQMDicCLASS,
         -1,
         {{"PLMCoreReference", 1},
          {"PLMCoreRepReference", 1},
          {"SampleProduct", 2},
          {"NewTypingProduct", 2}}},
        {"PLMInstance",
         HQMDicRELATIONCLASS,
         -1,
         {{"PLMCoreInstance", 1}, {"PLMCoreRepInstance", 1}, {"SampleInstance", 2}}},
        {"SampleProduct", HQMDicCLASS, -1, {}},
    };
    for (const Case& c : cases) {
        HQMIDicList children;
        QexRawCollint levels;
        // A known class without children, SampleProduct in the table, still answers S_OK with two
        // empty lists. Only an unknown root makes the call fail, as the check after the loop
        // shows.
        ASSERT_EQ(mgr->ListChildren(c.root, c.type, c.depth, children, levels), S_OK) << c.root;
        std::vector<std::pair<std::string, int>> got;
        // These lists count from 1, and children and levels run in parallel: levels[i] belongs to
        // children[i].
        for (int i = 1; i <= children.Size(); ++i) {
            QexUnicodeString n;
            children[i]->GetName(n);
            got.emplace_back(n.str(), levels[i]);
        }
        HQMIDicReleaseList(children);
        EXPECT_EQ(got, c.children) << c.root << " depth " << c.depth;
    }
    HQMIDicList none;
    QexRawCollint levels;
    EXPECT_EQ(mgr->ListChildren("Nothing", HQMDicCLASS, -1, none, levels), E_FAIL);
}

TEST_F(ManagerTest, ElementsByNameAndTypeIdentifiers) {
    HQMIDicList found;
    EXPECT_EQ(mgr->ListElementsByName("SampleStatus", HQMDicENUM, found), S_OK);
    EXPECT_EQ(found.Size(), 1);
    // The same list goes in again without a release in between, and its size grows from 1 to 2.
    // The one release after the third call covers what all the calls left in it.
    EXPECT_EQ(mgr->ListElementsByName("SampleDiscipline", HQMDicDISCIPLINE, found), S_OK);
    EXPECT_EQ(found.Size(), 2);
    EXPECT_EQ(mgr->ListElementsByName("SampleStatus", HQMDicDISCIPLINE, found), S_FALSE);
    HQMIDicReleaseList(found);

    // The modeler and the package narrow the search, so a name that exists is still refused when
    // one of them does not fit: SampleProduct is not found under the package PLMCORE or the
    // modeler Other.
    struct Case {
        const char* modeler;
        const char* package;
        const char* name;
        HRESULT expected;
    };
    for (const Case& c :
         {Case{"", "", "SampleProduct", S_OK}, Case{"PLMSample", "PLMSample", "SampleProduct", S_OK},
          Case{"", "PLMCORE", "SampleProduct", E_FAIL}, Case{"Other", "", "SampleProduct", E_FAIL}}) {
        HQMIDicGenericClass_var cls;
        EXPECT_EQ(mgr->GetGenericClassFromTypeId(c.modeler, c.package, c.name, cls.Out()), c.expected)
            << c.modeler << "/" << c.package;
        EXPECT_EQ(cls.IsEmpty(), c.expected != S_OK);
        HQMIDicList all;
        // The list form reports the same miss as S_FALSE, where the single form above answers
        // E_FAIL.
        EXPECT_EQ(mgr->GetListOfGenericClassFromTypeId(c.modeler, c.package, c.name, all),
                  c.expected == S_OK ? S_OK : S_FALSE);
        HQMIDicReleaseList(all);
    }
}

TEST(ManagerWithoutDictionaryTest, AnswersEFailAndNull) {
    // Other cases in the same process may have installed a dictionary, so it is removed before
    // asking.
    QexDicTesting::Uninstall();
    // An address that is not null and is never dereferenced. Starting from nullptr, the check
    // below would pass even if the failing call did not write to its argument.
    HQMIDicMgr* mgr = reinterpret_cast<HQMIDicMgr*>(0x1);
    EXPECT_EQ(GetHQMIDicMgr(&mgr), E_FAIL);
    EXPECT_EQ(mgr, nullptr);
    EXPECT_EQ(GetHQMIDicMgr(nullptr), E_INVALIDARG);
}

} // namespace
