/*
 * Reads classes, relation classes and extensions of the core.json fixture through the dictionary
 * interfaces and compares them with what that file declares. Class() fetches an element by name,
 * and As<> asks it for another interface, giving an empty pointer when the element does not answer
 * it. Results follow one pattern: S_OK for found or yes, S_FALSE for nothing there or no, and
 * E_FAIL for an attribute name that does not exist. Elements in filled lists are counted
 * references, and the fixture's TearDown fails if one is left held.
 */
#include <qex/HQMIDicClass.h>

#include <qex/HQMIDicMethodImplementation.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicService.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicSubClause.h>
#include <qex/HQMIDicUniqueKey.h>

#include "DictionaryFixture.h"
#include "TestElements.h"

namespace {

using ClassTest = DictionaryTest;

TEST_F(ClassTest, ParentChainsRunThroughClassesThenRelationClasses) {
    HQMIDicGenericClass_var c = Class("SampleInstance");
    std::vector<std::string> chain;
    HQMIDicGenericClass_var at = c;
    // Ends at the root, whose GetParent returns S_FALSE with an empty output. S_FALSE still passes
    // SUCCEEDED, so the emptiness of the pointer stops the loop, not the result code.
    while (at) {
        QexUnicodeString n;
        at->GetName(n);
        chain.push_back(n.str());
        // Declared inside the loop so that it starts empty on each turn and cannot carry over the
        // previous parent.
        HQMIDicGenericClass_var parent;
        EXPECT_TRUE(SUCCEEDED(at->GetParent(parent.Out())));
        at = parent;
    }
    EXPECT_EQ(chain,
              (std::vector<std::string>{"SampleInstance", "PLMCoreInstance", "PLMInstance", "RelationType"}));

    // PLMCoreInstance sits where the chain changes from classes to relation classes.
    // GetParentClass has nothing to give there, and the same parent has to be asked for with
    // GetParentRelationClass.
    auto cls = As<HQMIDicClass>(Class("PLMCoreInstance"));
    HQMIDicClass_var parentClass;
    EXPECT_EQ(cls->GetParentClass(parentClass.Out()), S_FALSE) << "the parent is a relation class";
    HQMIDicRelationClass_var relationParent;
    EXPECT_EQ(cls->GetParentRelationClass(relationParent), S_OK);
    QexUnicodeString n;
    relationParent->GetName(n);
    EXPECT_EQ(n.str(), "PLMInstance");
    HQMIDicGenericClass_var top;
    EXPECT_EQ(Class("BusinessType")->GetParent(top.Out()), S_FALSE);
    EXPECT_TRUE(top.IsEmpty());
}

TEST_F(ClassTest, AttributesAreFoundWithInheritanceByKind) {
    HQMIDicGenericClass_var c = Class("SampleProduct");
    HQMIDicSimple_var simple;
    EXPECT_EQ(c->GetSimpleAttribute("iscomposee", simple.Out()), S_OK) << "declared on the root";
    HQMIDicAttribute_var volatileAttr;
    EXPECT_EQ(c->GetVolatileAttribute("V_volatile", volatileAttr.Out()), S_OK);
    // The lookup by kind is strict: a name that exists with another kind fails just like an
    // unknown one. GetAttribute below takes any kind, and GetType then tells which it is.
    EXPECT_EQ(c->GetSimpleAttribute("V_volatile", simple.Out()), E_FAIL)
        << "a volatile attribute is not simple";
    EXPECT_EQ(c->GetAttribute("V_volatile", volatileAttr.Out()), S_OK);
    EXPECT_EQ(volatileAttr->GetType(), HQMDicVOLATILE);
    EXPECT_TRUE(As<HQMIDicSimple>(volatileAttr).IsEmpty());
    EXPECT_EQ(c->GetAttribute("nothing", volatileAttr.Out()), E_FAIL);

    HQMIDicElement_var owner;
    // The attribute is asked of SampleProduct, but its owner is the class that declares it, here
    // the root BusinessType.
    ASSERT_EQ(c->GetSimpleAttribute("PLM_ExternalID", simple.Out()), S_OK);
    ASSERT_EQ(simple->GetOwnedBy(owner.Out()), S_OK);
    QexUnicodeString n;
    owner->GetName(n);
    EXPECT_EQ(n.str(), "BusinessType");

    HQMIDicList list;
    EXPECT_EQ(c->ListAttributesForOperation("Query", list), S_OK);
    EXPECT_EQ(Names(list), std::vector<std::string>{"PLM_ExternalID"});
    EXPECT_EQ(c->ListElementsOfType(HQMDicRELATIONSHIP2, list), S_OK);
    EXPECT_EQ(Names(list), std::vector<std::string>{"SampleLinks"});
    // With 1 as last argument the list covers the parents too: 8 attributes of the class itself
    // and 4 of the root make 12.
    EXPECT_EQ(c->ListElementsOfType(HQMDicSIMPLE, list, 1), S_OK);
    EXPECT_EQ(Names(list).size(), 8u + 4u) << "own simple attributes, then the root's";
    EXPECT_EQ(As<HQMIDicClass>(c)->ListVolatileAttributes(list, 0), S_OK);
    EXPECT_EQ(Names(list), std::vector<std::string>{"V_volatile"});
    HQMIDicElement_var byName;
    // GetElementByName is not limited to attributes; here it finds a sub-relationship.
    EXPECT_EQ(As<HQMIDicClass>(c)->GetElementByName("SampleSubRel", byName.Out()), S_OK);
    EXPECT_EQ(byName->GetType(), HQMDicSUBRELATIONSHIP);
}

// Outputs are filled beforehand with values the dictionary would not give, such as "untouched" or
// 7. An unchanged value after S_FALSE then proves that the call did not write to it, so callers
// must look at the result code before using the output.
TEST_F(ClassTest, FlagsNamesAndNothingRead) {
    auto c = As<HQMIDicClass>(Class("SampleProduct"));
    QexUnicodeString text("untouched");
    EXPECT_EQ(c->GetCoreTypeName(text), S_FALSE);
    EXPECT_EQ(text.str(), "untouched") << "nothing read leaves the output";
    EXPECT_EQ(c->HasCoreTypeName(), S_FALSE);
    EXPECT_EQ(Class("PLMCoreReference")->HasCoreTypeName(), S_OK);
    // Starts as true on purpose: SampleProduct is not abstract, yet flag stays true, because the
    // answer is S_FALSE and the output is not written.
    bool flag = true;
    EXPECT_EQ(c->IsAbstract(flag), S_FALSE);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Class("PLMEntity")->IsAbstract(flag), S_OK);
    EXPECT_TRUE(flag);
    short visibility = 7;
    EXPECT_EQ(c->GetVisibility(1, visibility), S_FALSE);
    EXPECT_EQ(visibility, 7);
    EXPECT_EQ(Class("SampleInstance")->GetVisibility(1, visibility), S_OK);
    EXPECT_EQ(visibility, 1);
    int derivability = 0;
    EXPECT_EQ(c->GetDerivability(derivability), S_OK);
    EXPECT_EQ(derivability, 1);
    // A property that is present but empty gives S_OK and clears the text, while a missing one
    // gives S_FALSE. Only the result code separates the two cases.
    EXPECT_EQ(c->GetPropertyValue("Empty", text), S_OK);
    EXPECT_EQ(text.str(), "") << "an empty property exists";
    EXPECT_EQ(c->GetPropertyValue("Missing", text), S_FALSE);
    EXPECT_EQ(Class("SampleProduct")->GetOwnerAttributeName(text), S_FALSE) << "names are not inherited";
    EXPECT_EQ(Class("BusinessType")->GetOwnerAttributeName(text), S_OK);
    EXPECT_EQ(text.str(), "V_owner");
    QexBinary uuid;
    EXPECT_EQ(c->GetUuid(uuid), S_OK);
    EXPECT_EQ(uuid.GetSize(), 16u);
    EXPECT_EQ(uuid.GetData()[15], 0x10);
    EXPECT_EQ(c->GetPackageName(text), S_OK);
    EXPECT_EQ(text.str(), "PLMSample");
    // Unlike IsAbstract, this call returns S_OK for both answers and puts yes or no in flag, so
    // testing the result code alone would accept each discipline.
    EXPECT_EQ(c->IsDisciplineAuthorized("SampleDiscipline", flag), S_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(c->IsDisciplineAuthorized("Other", flag), S_OK);
    EXPECT_FALSE(flag);
}

TEST_F(ClassTest, KeysServicesMethodsRelationshipsAndClauses) {
    auto c = As<HQMIDicClass>(Class("SampleProduct"));
    bool has = false;
    EXPECT_EQ(c->HasIdentifierSet(has), S_OK);
    EXPECT_TRUE(has);
    QexListValHQMIDicSimple_var ids;
    EXPECT_EQ(c->GetIdentifierSetAttributes(ids), S_OK);
    // These lists count from 1: the first entry is list[1] and the last is list[Size()].
    ASSERT_EQ(ids.Size(), 1);
    HQMIDicList list;
    ASSERT_EQ(c->ListUniqueKeys(list), S_OK);
    ASSERT_EQ(list.Size(), 1);
    auto key = As<HQMIDicUniqueKey>(list[1]);
    QexListValHQMIDicSimple_var keyAttributes;
    EXPECT_EQ(key->GetUKAttributes(keyAttributes), S_OK);
    EXPECT_EQ(keyAttributes.Size(), 2);
    // The list is used again for the services, so the references it holds are given back first;
    // otherwise the check in TearDown would count them as left held.
    HQMIDicReleaseList(list);

    ASSERT_EQ(c->ListServices(list, 1), S_OK);
    ASSERT_EQ(list.Size(), 2);
    auto service = As<HQMIDicService>(list[1]);
    int writeAccess = -1;
    EXPECT_EQ(service->GetWriteAccess(writeAccess), S_OK);
    EXPECT_EQ(writeAccess, 1);
    HQMIDicReleaseList(list);

    HQMIDicMethodImplementation_var method;
    // The usage has to match as well as the name: with "" the method is found, while "Batch" gives
    // S_FALSE although HasMethod knows "Compute".
    EXPECT_EQ(c->GetMethodImplementationForUsage("Compute", "", method.Out()), S_OK);
    QexUnicodeString proc;
    EXPECT_EQ(method->GetProcedureName(proc), S_OK);
    EXPECT_EQ(proc.str(), "SampleComputeProc");
    EXPECT_EQ(c->GetMethodImplementationForUsage("Compute", "Batch", method.Out()), S_FALSE);
    EXPECT_EQ(c->HasMethod("Compute"), S_OK);
    EXPECT_EQ(c->HasMethod("Other"), S_FALSE);

    ASSERT_EQ(c->ListElementsOfType(HQMDicRELATIONSHIP, list), S_OK);
    ASSERT_EQ(list.Size(), 1);
    auto rel = As<HQMIDicRelationship>(list[1]);
    HQMIDicElement_var target;
    EXPECT_EQ(rel->GetTarget(target.Out()), S_OK);
    // 9 is a placeholder that shows the call really stored the 1 expected below.
    int cardinality = 9;
    EXPECT_EQ(rel->GetCardinality2(cardinality), S_OK);
    EXPECT_EQ(cardinality, 1);
    EXPECT_EQ(rel->IsMultiValuated(), S_FALSE);
    HQMIDicReleaseList(list);

    HQMIDicClass_var preferred;
    EXPECT_EQ(c->GetPreferedInstance(preferred.Out()), S_OK);
    // The second preferred instance is optional, so its absence is S_FALSE and not an error.
    EXPECT_EQ(c->GetPreferedInstance2(preferred.Out()), S_FALSE);

    auto relation = As<HQMIDicRelationClass>(Class("SampleRelation"));
    ASSERT_EQ(relation->ListSubClauses(list), S_OK);
    ASSERT_EQ(list.Size(), 2);
    HQMIDicList targets;
    // Takes the second sub-clause, which has more than one target; their order is part of the
    // expectation.
    EXPECT_EQ(As<HQMIDicSubClause>(list[2])->ListTargets(targets), S_OK);
    EXPECT_EQ(Names(targets), (std::vector<std::string>{"SampleProduct", "SamplePort"}));
    HQMIDicReleaseList(list);
}

// An extension answers both the class and the extension interface, whereas a relation class
// answers neither of them. Code that asks for HQMIDicClass therefore also gets extensions and has
// to ask for HQMIDicExtension to tell them apart.
TEST_F(ClassTest, InterfacesAnsweredByElementType) {
    struct Case {
        const char* name;
        bool isClass, isRelationClass, isExtension;
    };
    for (const Case& c :
         {Case{"SampleProduct", true, false, false}, Case{"SampleRelation", false, true, false},
          Case{"SampleExtension", true, false, true}}) {
        HQMIDicGenericClass_var g = Class(c.name);
        EXPECT_EQ(!As<HQMIDicClass>(g).IsEmpty(), c.isClass) << c.name;
        EXPECT_EQ(!As<HQMIDicRelationClass>(g).IsEmpty(), c.isRelationClass) << c.name;
        EXPECT_EQ(!As<HQMIDicExtension>(g).IsEmpty(), c.isExtension) << c.name;
        EXPECT_FALSE(As<HQMIDicElement>(g).IsEmpty());
        // IsAKindOf answers 1 for yes and 0 for no. That is the reverse of the S_OK and S_FALSE
        // convention, where 0 means yes, so the two must not be mixed.
        EXPECT_EQ(g->IsAKindOf("HQMIDicRelationClass"), c.isRelationClass ? 1 : 0);
    }
}

TEST_F(ClassTest, ExtensionScopesAndFlags) {
    HQMIDicExtension_var ext;
    ASSERT_EQ(mgr->GetExtension("SampleExtension", ext.Out()), S_OK);
    HQMIDicList scopes;
    ASSERT_EQ(ext->GetScopes(scopes), S_OK);
    // An extension's scopes may be of different types, so names and types are compared separately,
    // position by position: the second scope, for instance, is SampleRelation with type
    // HQMDicRELATIONCLASS.
    std::vector<HQMDicTYPE> types;
    for (HQMIDicElement* e : scopes)
        types.push_back(e->GetType());
    EXPECT_EQ(Names(scopes), (std::vector<std::string>{"SampleProduct", "SampleRelation", "SamplePathType",
                                                       "SampleSubRel"}));
    EXPECT_EQ(types, (std::vector<HQMDicTYPE>{HQMDicCLASS, HQMDicRELATIONCLASS, HQMDicPATHTYPE,
                                              HQMDicSUBRELATIONSHIP}));
    // These flags are given by the result code alone, S_OK for yes and S_FALSE for no. SUCCEEDED
    // would be true for both.
    EXPECT_EQ(ext->IsIRPC(), S_FALSE);
    EXPECT_EQ(ext->IsResetOnCloning(), S_OK);
    EXPECT_EQ(ext->IsLevelFour(), S_OK);
    EXPECT_EQ(ext->IsLevelFive(), S_FALSE);
    QexListValHQMIDicSimple_var attributes;
    EXPECT_EQ(ext->ListSimpleAttributes(attributes, 1), S_OK);
    EXPECT_EQ(attributes.Size(), 1);
}

} // namespace
