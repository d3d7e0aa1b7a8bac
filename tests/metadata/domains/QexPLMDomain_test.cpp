/*
 * Exercises a domain as a container of types: adding them, finding them by name and classification
 * or by position, listing them with or without the visibility filter, and the traces this leaves.
 * The tests build a domain from a plain name or from a dictionary package, then fill it with types
 * that the fixture fetches by name. Types handed out through raw pointers carry a reference, which
 * the tests give back by hand. The new-typing switch is static state shared between tests, so the
 * fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMDomain.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloMlkTracker.h>
#include <qex/QexUloSR.h>
#include <qex/QexZazidirLevelTesting.h>

namespace {

// Attach hands the object from new to the holder, so callers get a domain with no types and
// release nothing themselves.
QexUloSR<QexPLMDomain> Empty(const char* name) {
    const QexString id(name);
    QexUloSR<QexPLMDomain> domain;
    domain.Attach(new QexPLMDomain(&id, nullptr, nullptr));
    return domain;
}

class Domains : public TypeFixture {
protected:
    // The switch is reset here and not at the end of a test body, because a failed ASSERT leaves
    // the body early and would pass the changed switch on to the next test.
    void TearDown() override {
        QexZazidirLevelTesting::Reset();
        TypeFixture::TearDown();
    }
};

TEST_F(Domains, TypesByNameClassificationAndPosition) {
    const auto domain = Empty("PLMSample");
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* relation = Type("SampleRelation");
    ASSERT_TRUE(product && relation);
    EXPECT_EQ(domain->AddType(nullptr), E_INVALIDARG);
    ASSERT_EQ(domain->AddType(product), S_OK);
    ASSERT_EQ(domain->AddType(relation), S_OK);
    ASSERT_EQ(domain->AddType(product), S_OK); // listed twice

    // ClassifNone and ClassifAny both leave the classification open. A known name with the wrong
    // classification counts as not found, S_FALSE, while an empty name is a bad argument,
    // E_INVALIDARG.
    const struct {
        const char* name;
        QexPLMTypeId_Classification classification;
        HRESULT expected;
        QexPLMType* type;
    } cases[] = {
        {"SampleProduct", QexPLMTypeId_ClassifNone, S_OK, product},
        {"SampleProduct", QexPLMTypeId_ClassifAny, S_OK, product},
        {"SampleProduct", QexPLMTypeId_ClassifClass, S_OK, product},
        {"SampleProduct", QexPLMTypeId_ClassifRelationClass, S_FALSE, nullptr},
        {"SampleRelation", QexPLMTypeId_ClassifRelationClass, S_OK, relation},
        {"Nothing", QexPLMTypeId_ClassifAny, S_FALSE, nullptr},
        {"", QexPLMTypeId_ClassifAny, E_INVALIDARG, nullptr},
    };
    for (const auto& c : cases) {
        QexPLMType* found = nullptr;
        EXPECT_EQ(domain->GetType(QexString(c.name), c.classification, found, 1), c.expected) << c.name;
        EXPECT_EQ(found, c.type) << c.name;
        // A successful lookup adds a reference for the caller.
        if (found)
            found->Release();
    }
    QexPLMType* found = nullptr;
    EXPECT_EQ(domain->GetType(nullptr, &found, 1), E_INVALIDARG);
    // Positions start at 1, and the repeated product takes a place of its own. The three accepted
    // AddType calls make a list of three, so 4 is the first position past the end.
    for (int position : {0, 4, -1}) {
        EXPECT_EQ(domain->GetType(position, &found), S_FALSE) << position;
        EXPECT_EQ(found, nullptr);
    }
    ASSERT_EQ(domain->GetType(2, &found), S_OK);
    EXPECT_EQ(found, relation);
    // The pointer still holds the relation from the lookup at position 2, which is what makes this
    // call fail. The Release below balances that earlier lookup.
    EXPECT_EQ(domain->GetType(1, &found), E_INVALIDARG); // the target must be null
    found->Release();
}

// The last argument of GetType decides whether the caller is a checking one: with the switch off,
// 1 gets S_FALSE and a trace, while 0 gets the type.
TEST_F(Domains, NewTypingTypesAreRefusedToACheckingCallerUnlessSwitchedOn) {
    const auto domain = Empty("PLMNewTyping");
    QexPLMType* v2 = Type("NewTypingProduct");
    ASSERT_TRUE(v2);
    domain->AddType(v2);
    QexZazidirLevelTesting::SetNewTyping(false);
    // The capture opens after AddType, so the single trace counted below can come only from the
    // lookup.
    QexTraceCapture capture;
    QexPLMType* found = nullptr;
    EXPECT_EQ(domain->GetType(QexString("NewTypingProduct"), found, 1), S_FALSE);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(capture.XmlTraces().size(), 1u);
    EXPECT_EQ(capture.XmlTraces()[0].text,
              "**** NEW TYPING ERROR **** QexPLMDomain::GetType : Cannot use v2 type in "
              "v1 environnement without activating NewTyping: NewTypingProduct");
    EXPECT_EQ(capture.XmlTraces()[0].level, "Error");
    // The overload that takes a classification applies the same refusal.
    EXPECT_EQ(domain->GetType(QexString("NewTypingProduct"), QexPLMTypeId_ClassifAny, found, 1), S_FALSE);
    ASSERT_EQ(domain->GetType(QexString("NewTypingProduct"), found, 0), S_OK);
    found->Release();
    // The pointer was just released, so it is cleared before it serves as a target again.
    found = nullptr;
    QexZazidirLevelTesting::SetNewTyping(true);
    ASSERT_EQ(domain->GetType(QexString("NewTypingProduct"), found, 1), S_OK);
    found->Release();
}

TEST_F(Domains, ListsOfTypes) {
    const auto domain = Empty("D");
    QexListPtrQexPLMType* list = nullptr;
    // With no types, the pointer form succeeds and leaves the pointer null instead of creating an
    // empty list.
    EXPECT_EQ(domain->ListTypes(&list, 0), S_OK);
    EXPECT_EQ(list, nullptr);
    QexUloList<QexPLMType> all;
    EXPECT_EQ(domain->ListTypes(all, 0), S_OK);
    EXPECT_EQ(all.Size(), 0);

    QexPLMType* product = Type("SampleProduct");
    QexPLMType* instance = Type("SampleInstance"); // visibility 1
    QexPLMType* relation = Type("SampleRelation"); // visibility 0
    ASSERT_TRUE(product && instance && relation);
    for (QexPLMType* type : {product, instance, relation})
        domain->AddType(type);
    ASSERT_EQ(domain->ListTypes(all, 0), S_OK);
    EXPECT_EQ(all.Size(), 3);
    QexUloList<QexPLMType> visible;
    // The second argument 1 keeps only visible types. The expected number is worked out from
    // IsVisible on the same three types, so it follows the dictionary's visibility settings.
    domain->ListTypes(visible, 1);
    int expectedVisible = 0;
    for (QexPLMType* type : {product, instance, relation})
        expectedVisible += type->IsVisible() == S_OK ? 1 : 0;
    EXPECT_EQ(visible.Size(), expectedVisible);
    ASSERT_EQ(domain->ListTypes(&list, 0), S_OK);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Size(), 3);
    // The pointer still refers to the list from the call above, and a target that is not null is
    // refused. The list stays usable for the loop below.
    EXPECT_EQ(domain->ListTypes(&list, 0), E_INVALIDARG);
    // The caller owns what the pointer form returns: first a reference on each element, counted
    // from 1, then the list object itself.
    for (int i = 1; i <= list->Size(); ++i)
        (*list)[i]->Release();
    delete list;
}

TEST_F(Domains, AddTypeTraceAndCountLines) {
    // The capture has to exist before the domain, because the first captured line is the count
    // line that comes with creating the domain.
    QexTraceCapture capture(true, {"QexPLMDomainCount"});
    const auto domain = Empty("PLMSample");
    // The AddType trace depends on this environment variable, so the test reads it too and holds
    // under either setting.
    const bool traced = std::getenv("PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE") != nullptr;
    domain->AddType(Type("SampleProduct"));
    int added = 0;
    // Matching records are counted by their full text, so other traces do not disturb the result.
    for (const QexXmlTraceRecord& record : capture.XmlTraces())
        added += record.text == "QexPLMDomain::AddType() - type: SampleProduct has been added on: PLMSample"
                     ? 1
                     : 0;
    EXPECT_EQ(added, traced ? 1 : 0);
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines()[0].channel, "QexPLMDomainCount");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the number after it open.
    EXPECT_EQ(capture.Lines()[0].text.rfind("QexPLMDomain nb: ", 0), 0u);
    QexUloMlkCounters counters;
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMDomain", counters));
    EXPECT_GE(counters.live, 1u);
}

TEST_F(Domains, ADomainOverAPackageTakesItsNameAndAlias) {
    HQMIDicMgr_var mgr;
    ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
    HQMIDicPackage_var package;
    ASSERT_EQ(mgr->GetPackage(QexUnicodeString("PLMSample"), package.Out()), S_OK);
    QexUloSR<QexPLMDomain> domain;
    domain.Attach(new QexPLMDomain(package.Get(), nullptr));
    QexString id;
    ASSERT_EQ(domain->GetId(id), S_OK);
    EXPECT_EQ(id.str(), "PLMSample");
    QexUnicodeString expectedAlias;
    package->GetPackageAlias(expectedAlias);
    QexUnicodeString* alias = nullptr;
    // An alias is optional here. When there is one, it must begin with the package's alias, and
    // the caller deletes the string.
    if (SUCCEEDED(domain->GetAlias(&alias)) && alias) {
        EXPECT_EQ(alias->str().rfind(expectedAlias.str(), 0), 0u);
        delete alias;
    }
    QexUloSR<QexPLMDomain> none;
    // The cast gives the null pointer the package type, so the constructor that takes a package is
    // the one chosen.
    none.Attach(new QexPLMDomain(static_cast<HQMIDicPackage*>(nullptr), nullptr));
    // The string still holds PLMSample from the first domain, so a call that succeeded without
    // writing to it would fail this check. Either an error or an emptied name is accepted.
    EXPECT_FALSE(SUCCEEDED(none->GetId(id)) && !id.str().empty());
}

} // namespace
