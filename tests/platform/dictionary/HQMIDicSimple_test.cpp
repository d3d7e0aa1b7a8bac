/*
 * Reads simple attributes and what hangs from them: flags and codes, aliases, ranges with their
 * clauses, simple types, default and authorized values, and enumerations. The cases set what the
 * dictionary declares against what it leaves out. A declared value gives S_OK and is written to
 * the argument, while one that was not declared gives S_FALSE and leaves the argument as it was.
 * For that reason many variables start with a marker value that the test checks afterwards.
 */
#include <qex/HQMIDicSimple.h>

#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/HQMIDicRange.h>
#include <qex/HQMIDicRangeClause.h>
#include <qex/HQMIDicSimpleType.h>

#include "DictionaryFixture.h"
#include "TestElements.h"

namespace {

// Adds a short way from a class name and an attribute name to the attribute, which the cases below
// use as their starting point.
class SimpleTest : public DictionaryTest {
protected:
    HQMIDicSimple_var Simple(const char* cls, const char* name) {
        HQMIDicSimple_var s;
        // This has to be an EXPECT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns one. After a failure the caller gets whatever the
        // holder contains.
        EXPECT_EQ(Class(cls)->GetSimpleAttribute(name, s.Out()), S_OK) << name;
        return s;
    }
};

TEST_F(SimpleTest, ValuesAsDeclared) {
    HQMIDicSimple_var id = Simple("SampleProduct", "PLM_ExternalID");
    // Pairs a getter with the value it should give. The getters share one signature, so a pointer
    // to member lets a single loop call them all on the same attribute.
    struct IntCase {
        HRESULT (HQMIDicSimple::*get)(int&);
        int expected;
    };
    for (const IntCase& c :
         {IntCase{&HQMIDicSimple::GetExposition, 3}, IntCase{&HQMIDicSimple::GetVisibility, 1},
          IntCase{&HQMIDicSimple::GetClientEditability, 1}, IntCase{&HQMIDicSimple::GetSetOnlyOnce, 1},
          IntCase{&HQMIDicSimple::GetRUQExposition, 1}, IntCase{&HQMIDicSimple::GetPrimitiveType, 4},
          IntCase{&HQMIDicSimple::GetAccessMode, 1}}) {
        // No expected value is -1, so a getter that answers S_OK without writing its result is
        // caught.
        int v = -1;
        EXPECT_EQ((id.Get()->*c.get)(v), S_OK);
        EXPECT_EQ(v, c.expected);
    }
    EXPECT_EQ(id->IsPLMImpacting(), S_OK);
    QexUnicodeString alias;
    EXPECT_EQ(id->GetAlias(alias), S_OK);
    EXPECT_EQ(alias.str(), "External identifier");

    HQMIDicSimple_var weight = Simple("SampleProduct", "V_weight");
    QexUnicodeString magnitude;
    EXPECT_EQ(weight->GetMagnitude(magnitude), S_OK);
    EXPECT_EQ(magnitude.str(), "MASS");
    HQMIDicRange_var range;
    ASSERT_EQ(weight->GetRange(range.Out()), S_OK);
    HQMIDicList clauses;
    ASSERT_EQ(range->ListRangeClauses(clauses), S_OK);
    ASSERT_EQ(clauses.Size(), 2);
    auto first = As<HQMIDicRangeClause>(clauses[1]);
    auto second = As<HQMIDicRangeClause>(clauses[2]);
    HQMIDicReleaseList(clauses);
    QexUnicodeString value, display("untouched");
    EXPECT_EQ(first->GetValue(value), S_OK);
    EXPECT_EQ(value.str(), "0.0");
    EXPECT_EQ(first->GetNLSValue(display), S_OK);
    EXPECT_EQ(display.str(), "empty");
    // The first clause has just overwritten display, so the marker is put back. Otherwise the
    // check that the second clause leaves its argument alone would compare against the wrong text.
    display = QexUnicodeString("untouched");
    EXPECT_EQ(second->GetNLSValue(display), S_FALSE);
    EXPECT_EQ(display.str(), "untouched");

    HQMIDicSimple_var flag = Simple("SampleProduct", "V_flag");
    HQMIDicElement_var type;
    // The type comes back as a plain element and has to be converted to HQMIDicSimpleType before
    // its primitive type can be asked for.
    ASSERT_EQ(flag->GetSimpleType(type.Out()), S_OK);
    HQMDicPRIMITIVEType primitive = 0;
    EXPECT_EQ(As<HQMIDicSimpleType>(type)->GetPrimitiveType(primitive), S_OK);
    EXPECT_EQ(primitive, HQMDicPRIMITIVE_BOOLEAN);
    bool on = false;
    EXPECT_EQ(flag->GetFlag(on), S_OK);
    EXPECT_TRUE(on);
}

TEST_F(SimpleTest, DefaultsAuthorizedValuesAndNothingRead) {
    HQMIDicSimple_var count = Simple("SampleProduct", "V_count");
    QexUnicodeString text;
    EXPECT_EQ(count->GetDefaultValue(text), S_OK);
    EXPECT_EQ(text.str(), "0");
    QexListValQexUnicodeString values, displays;
    EXPECT_EQ(count->ListAuthorizedValues(values, 0), S_OK);
    // The second argument selects the form: 0 gives the stored values and 1 the texts to display.
    // Both lists have the same order, so position 3 holds "2" in one and "two" in the other.
    EXPECT_EQ(count->ListAuthorizedValues(displays, 1), S_OK);
    ASSERT_EQ(values.Size(), 3);
    ASSERT_EQ(displays.Size(), 3);
    EXPECT_EQ(values[3].str(), "2");
    EXPECT_EQ(displays[3].str(), "two");

    HQMIDicSimple_var blob = Simple("SampleProduct", "V_blob");
    text = QexUnicodeString("untouched");
    EXPECT_EQ(blob->GetDefaultValue(text), S_FALSE);
    EXPECT_EQ(text.str(), "untouched");
    // The same variable goes through two getters in a row and must still be 42 afterwards, which
    // shows that neither writes a default of its own when nothing was declared.
    int v = 42;
    EXPECT_EQ(blob->GetExposition(v), S_FALSE);
    EXPECT_EQ(blob->GetAccessMode(v), S_FALSE);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(blob->IsMultiValuated(), S_FALSE);
    EXPECT_EQ(blob->IsEnumeration(), S_FALSE);
    EXPECT_EQ(blob->HasDefaultDefault(), S_FALSE);
    HQMIDicRange_var range;
    // An attribute without a range gives S_FALSE and an empty pointer, so callers have to test one
    // of the two before asking for clauses.
    EXPECT_EQ(blob->GetRange(range.Out()), S_FALSE);
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_EQ(blob->ListAuthorizedValues(values, 0), S_FALSE);
    // These attributes give the opposite answer to some of the questions above, so an
    // implementation that always said S_FALSE would not pass.
    EXPECT_EQ(Simple("SampleProduct", "V_tags")->IsMultiValuated(), S_OK);
    EXPECT_EQ(Simple("SampleProduct", "V_status")->IsEnumeration(), S_OK);
    EXPECT_EQ(Simple("SampleProduct", "V_created")->IsResetOnNewVersion(), S_OK);
}

TEST_F(SimpleTest, EnumerationsListTheirEnumeratorsInOrder) {
    HQMIDicList found;
    ASSERT_EQ(mgr->ListElementsByName("SampleStatus", HQMDicENUM, found), S_OK);
    // Taking the first entry without looking at the size is possible because the ASSERT above
    // demands S_OK, and a search that matches nothing answers S_FALSE.
    auto enumeration = As<HQMIDicEnumeration>(found[1]);
    HQMIDicReleaseList(found);
    QexListValQexUnicodeString names;
    EXPECT_EQ(enumeration->ListEnumeratorNames(names), S_OK);
    ASSERT_EQ(names.Size(), 3);
    EXPECT_EQ(names[1].str(), "Draft");
    HQMIDicList enumerators;
    ASSERT_EQ(enumeration->ListEnumerators(enumerators), S_OK);
    std::vector<int> values;
    for (HQMIDicElement* e : enumerators) {
        int v = 0;
        EXPECT_EQ(As<HQMIDicEnumerator>(e)->GetValue(v), S_OK);
        values.push_back(v);
    }
    HQMIDicReleaseList(enumerators);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

} // namespace
