// What extensions may extend, the extensions allowed on a type and the reset answers.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <qex/QexCheckCapture.h>

namespace {

// Extensions of each kind of scope beside the core fixture's.
nlohmann::ordered_json ScopePackage() {
    // PathOnlyExt and PlainPathExt both have only a path type as scope, one from the core
    // dictionary and one declared here, and they get different answers from CanExtendSR.
    // ScopeChild is named in no scope and is reached only through its parent.
    return nlohmann::ordered_json::parse(R"({"name": "ScopePkg", "modeler": "ScopePkg", "classes": [
      {"name": "ScopeChild", "parent": "SampleProduct"},
      {"name": "PathOnlyExt", "type": 10, "scopes": ["SamplePathType"]},
      {"name": "PlainPathExt", "type": 10, "scopes": ["PlainPath"]},
      {"name": "SubRelExt", "type": 10, "scopes": ["SampleProduct.SampleSubRel"], "resetOnNewVersion": true}],
     "pathTypes": [{"name": "PlainPath", "semanticRelation": ["Plain", "", ""]}]})");
}

class QexPLMTypeExtensionScopesTest : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        // Installs the core dictionary together with ScopePkg before any test asks for a type.
        Install(CoreWith(ScopePackage()));
        QexPLMAdapterTesting::Connection plm1;
        plm1.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(plm1);
    }
};

TEST_F(QexPLMTypeExtensionScopesTest, WhatEachExtensionMayExtend) {
    QexPLMType* sample = Type("SampleExtension");
    EXPECT_EQ(sample->CanExtend(QexPLMTypeH(Type("SampleProduct"))), S_OK);
    EXPECT_EQ(sample->CanExtend(QexPLMTypeH(Type("ScopeChild"))), S_OK); // a kind of a scope
    EXPECT_EQ(sample->CanExtend(QexPLMTypeH(Type("SampleRelation"))), S_OK);
    EXPECT_EQ(sample->CanExtend(QexPLMTypeH(Type("SamplePort"))), E_FAIL);
    EXPECT_EQ(sample->CanExtendSR(), S_OK);

    QexPLMType* pathOnly = Type("PathOnlyExt");
    EXPECT_EQ(pathOnly->CanExtend(QexPLMTypeH(Type("SampleProduct"))), E_FAIL);
    EXPECT_EQ(pathOnly->CanExtendSR(), S_OK);
    QexListValQexPLMTypeId ids;
    // A path type used as scope is not an extended type: the call succeeds and the list stays
    // empty.
    EXPECT_EQ(pathOnly->ListExtendedType(ids), S_OK);
    EXPECT_EQ(ids.Size(), 0);
    EXPECT_EQ(Type("PlainPathExt")->CanExtendSR(), E_FAIL);
    // A scope that names a sub-relationship of a class counts for CanExtendSR too.
    EXPECT_EQ(Type("SubRelExt")->CanExtendSR(), S_OK);
    // Not an extension.
    EXPECT_EQ(Type("SampleProduct")->CanExtend(QexPLMTypeH(Type("SampleProduct"))), E_FAIL);
    EXPECT_EQ(Type("SampleProduct")->CanExtendSR(), E_FAIL);
}

TEST_F(QexPLMTypeExtensionScopesTest, PossibleExtensionsAndResets) {
    QexListValQexUnicodeString names;
    // With one entry already in the list, the S_FALSE answer can be seen to leave the list as it
    // was.
    names.Append(QexUnicodeString("kept"));
    EXPECT_EQ(Type("SampleExtension")->GetPossibleExtensions(names), S_FALSE);
    EXPECT_EQ(names.Size(), 1);
    const HRESULT possible = Type("SampleProduct")->GetPossibleExtensions(names);
    // S_OK must go together with at least one name added to the entry already there. Either
    // outcome passes as long as the code and the list agree.
    EXPECT_EQ(possible == S_OK, names.Size() > 1);

    bool reset = false;
    EXPECT_EQ(Type("SampleExtension")->IsResetOnCloning(reset), S_OK);
    EXPECT_TRUE(reset);
    // The flag is true from the call above, so reading false proves that it was written.
    EXPECT_EQ(Type("SampleExtension")->IsResetOnNewVersion(reset), S_OK);
    EXPECT_FALSE(reset);
    EXPECT_EQ(Type("SubRelExt")->IsResetOnNewVersion(reset), S_OK);
    EXPECT_TRUE(reset);
    {
        QexCheckCapture checks;
        // Set to true so that the false below shows the flag being cleared even though the call
        // fails. The inner block ends this capture, which keeps its count to this one call.
        reset = true;
        EXPECT_EQ(Type("SampleProduct")->IsResetOnCloning(reset), E_INVALIDARG);
        EXPECT_FALSE(reset);
        EXPECT_EQ(checks.Failed().size(), 1u);
    }
    // The dictionary's own error code does not reach the caller: the injected E_OUTOFMEMORY comes
    // back as E_UNEXPECTED.
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleExtension", "IsResetOnCloning", E_OUTOFMEMORY));
    QexCheckCapture checks;
    EXPECT_EQ(Type("SampleExtension")->IsResetOnCloning(reset), E_UNEXPECTED);
}

} // namespace
