/*
 * Checks what an environment answers about its modelers, their authoring packages and the types
 * usable in it, and how environment domains hold plain domains. The main fixture connects a
 * provider, keeps its description and wraps a dictionary environment, found by name, in the object
 * under test. Two tests build their objects directly from identifiers to show the answers given
 * without a dictionary behind them. A second fixture installs a dictionary of its own to pin down
 * which package is chosen for a modeler.
 */
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMDomain.h>
#include <havrel/QexPLMEnvironment.h>
#include <havrel/QexPLMEnvironmentDomain.h>
#include <havrel/QexPLMProviderHelpers.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

namespace {

class Environments : public TypeFixture {
protected:
    // The provider has to be connected before its description can be asked for by repository name.
    void SetUp() override {
        TypeFixture::SetUp();
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
        QexIPLMProviderDesc* desc = nullptr;
        ASSERT_EQ(QexPLMProviderHelpers::GetProviderDesc(QexPLMRepositoryName("PLM1"), nullptr, &desc), S_OK);
        _provider.Attach(desc);
    }
    // The fixture's environment of that name, handed over by the dictionary.
    QexUloSR<QexPLMEnvironment> Environment(const char* name) {
        HQMIDicMgr_var mgr;
        HQMIDicEnvironment_var environment;
        // Stays empty when the manager or the named environment cannot be had, so each test
        // asserts on the returned holder before using it.
        QexUloSR<QexPLMEnvironment> held;
        if (SUCCEEDED(GetHQMIDicMgr(mgr.Out())) &&
            SUCCEEDED(mgr->GetEnvironment(QexUnicodeString(name), environment.Out())) && environment)
            held.Attach(new QexPLMEnvironment(environment.Get(), _provider.Get()));
        return held;
    }
    // Copies a list that counts from 1 into a vector, so that a whole list can be compared in one
    // expectation.
    static std::vector<std::string> Texts(const QexListValQexString& list) {
        std::vector<std::string> texts;
        for (int i = 1; i <= list.Size(); ++i)
            texts.push_back(list[i].str());
        return texts;
    }
    // Filled by SetUp and passed to every environment the tests build.
    QexUloSR<QexIPLMProviderDesc> _provider;
};

TEST_F(Environments, ModelersAndTheirAuthoringPackages) {
    const auto environment = Environment("SampleEnvironment");
    ASSERT_TRUE(environment);
    QexString id;
    environment->GetId(id);
    EXPECT_EQ(id.str(), "SampleEnvironment");
    QexListValQexString usable;
    // The entry put in first shows that ListUsableModelers appends to the list and does not clear
    // it.
    usable.Append(QexString("kept"));
    ASSERT_EQ(environment->ListUsableModelers(usable), S_OK);
    ASSERT_GE(usable.Size(), 2);
    EXPECT_EQ(usable[1].str(), "kept");
    QexListValQexString authoring;
    ASSERT_EQ(environment->ListAuthoringModelers(authoring), S_OK);
    // Each usable modeler yields one authoring package. The 1 taken off is the entry the test put
    // in itself: with one modeler, usable has 2 entries and authoring has 1.
    EXPECT_EQ(authoring.Size(), usable.Size() - 1);
    const std::vector<std::string> packages = Texts(authoring);
    EXPECT_NE(std::find(packages.begin(), packages.end(), "PLMSample"), packages.end());
}

TEST_F(Environments, AuthoringTypeOfAModelerAndOfAPackage) {
    const auto environment = Environment("SampleEnvironment");
    ASSERT_TRUE(environment);
    QexPLMType* type = nullptr;
    ASSERT_EQ(environment->GetAuthoringType(QexString("PLMSample"), QexString("SampleProduct"), &type), S_OK);
    ASSERT_TRUE(type);
    EXPECT_EQ(Hold(type)->GetTypeId().GetName(), "SampleProduct");
    // Opened only after the successful lookup, so the last trace belongs to the failing one.
    QexTraceCapture capture;
    type = nullptr;
    EXPECT_EQ(environment->GetAuthoringType(QexString("PLMSample"), QexString("NoSuchType"), &type), E_FAIL);
    EXPECT_EQ(type, nullptr);
    ASSERT_FALSE(capture.XmlTraces().empty());
    EXPECT_EQ(capture.XmlTraces().back().topic, "GetAuthoringType");
    // An unknown modeler gives the same E_FAIL as an unknown type; only the null target below is
    // reported as a bad argument.
    EXPECT_EQ(environment->GetAuthoringType(QexString("NoModeler"), QexString("SampleProduct"), &type),
              E_FAIL);
    EXPECT_EQ(environment->GetAuthoringType(QexString("PLMSample"), QexString("SampleProduct"), nullptr),
              E_INVALIDARG);
}

TEST_F(Environments, UsableTypes) {
    const auto environment = Environment("SampleEnvironment");
    ASSERT_TRUE(environment);
    QexListPtrQexPLMType types;
    ASSERT_EQ(environment->GetUsableTypes(QexString("PLMSample"), QexString("SampleProduct"), types), S_OK);
    // The list holds the one type asked for, since the call names both modeler and type.
    ASSERT_EQ(types.Size(), 1);
    EXPECT_EQ(Hold(types[1])->GetTypeId().GetName(), "SampleProduct");
    QexListPtrQexPLMType none;
    // An empty type name is an error here and does not mean all types of the modeler.
    EXPECT_EQ(environment->GetUsableTypes(QexString("PLMSample"), QexString(""), none), E_FAIL);
    QexListPtrQexPLMType extensions;
    // How many extensions there are is left open; the call only has to succeed, and whatever it
    // returns goes to Hold.
    ASSERT_EQ(environment->GetUsableExtensions(Type("SampleProduct"), extensions), S_OK);
    for (int i = 1; i <= extensions.Size(); ++i)
        Hold(extensions[i]);
}

TEST_F(Environments, TheExplicitEnvironmentHasNoDictionaryEnvironment) {
    QexUloSR<QexPLMEnvironment> environment;
    // Built from an identifier and a text instead of a dictionary environment. The modeler and
    // type names below succeed in the dictionary-backed test, so the E_INVALIDARG comes from the
    // environment and not from the names.
    environment.Attach(new QexPLMEnvironment(QexString("E"), QexUnicodeString("E"), _provider.Get()));
    QexCheckCapture checks;
    QexPLMType* type = nullptr;
    EXPECT_EQ(environment->GetAuthoringType(QexString("PLMSample"), QexString("SampleProduct"), &type),
              E_INVALIDARG);
    EXPECT_EQ(environment->AddEnvironmentDomain(nullptr), E_INVALIDARG);
    const QexString id("M");
    QexUloSR<QexPLMEnvironmentDomain> domain;
    domain.Attach(new QexPLMEnvironmentDomain(&id, nullptr, nullptr));
    EXPECT_EQ(environment->AddEnvironmentDomain(domain.Get()), S_OK);
    // Adding the same domain again is no error, but S_FALSE tells the caller that it was already
    // there.
    EXPECT_EQ(environment->AddEnvironmentDomain(domain.Get()), S_FALSE);
}

TEST_F(Environments, EnvironmentDomainsHoldTheirDomains) {
    const QexString id("M");
    QexUloSR<QexPLMEnvironmentDomain> domain;
    domain.Attach(new QexPLMEnvironmentDomain(&id, nullptr, nullptr));
    QexPLMDomain* out = nullptr;
    // Before any domain is set, asking for the authoring domain fails, whereas listing the usable
    // domains succeeds and leaves the list pointer null.
    EXPECT_EQ(domain->GetAuthoringDomain(&out), E_FAIL);
    EXPECT_EQ(domain->SetAuthoringDomain(nullptr), E_INVALIDARG);
    QexListPtrQexPLMDomain* list = nullptr;
    EXPECT_EQ(domain->ListUsableDomains(&list), S_OK);
    EXPECT_EQ(list, nullptr);
    const QexString name("D");
    QexUloSR<QexPLMDomain> plain;
    plain.Attach(new QexPLMDomain(&name, nullptr, nullptr));
    // One plain domain takes both roles, as authoring domain and as the only usable one; neither
    // role excludes the other.
    ASSERT_EQ(domain->SetAuthoringDomain(plain.Get()), S_OK);
    ASSERT_EQ(domain->AddUsableDomain(plain.Get()), S_OK);
    ASSERT_EQ(domain->GetAuthoringDomain(&out), S_OK);
    EXPECT_EQ(out, plain.Get());
    // GetAuthoringDomain adds a reference for the caller.
    out->Release();
    ASSERT_EQ(domain->ListUsableDomains(&list), S_OK);
    ASSERT_TRUE(list);
    // The caller gives back the reference on the element and then deletes the list, as with the
    // lists of types a domain returns.
    EXPECT_EQ(list->Size(), 1);
    (*list)[1]->Release();
    delete list;
}

class ModelerPackages : public Environments {
protected:
    void SetUp() override {
        // Goes straight to AdapterFixture and skips the two SetUp levels in between, because the
        // dictionary installed here is the one built below. The provider steps of Environments are
        // therefore repeated at the end.
        AdapterFixture::SetUp();
        nlohmann::ordered_json d = CoreDictionary();
        // The two modelers cover two cases: MyMod has a package of its own name and one other,
        // while Two has A1 and A2, neither of which is named after it.
        for (const auto& [package, modeler] : std::vector<std::pair<const char*, const char*>>{
                 {"MyMod", "MyMod"}, {"MyModCusto", "MyMod"}, {"A1", "Two"}, {"A2", "Two"}})
            d["packages"].push_back({{"name", package},
                                     {"modeler", modeler},
                                     {"usage", "Specialization"},
                                     {"level", "Specialization"},
                                     {"classes", nlohmann::ordered_json::array()}});
        // The order of modelers and packages matters, because the test expects its answers in this
        // order.
        d["environments"].push_back({{"name", "Packages"},
                                     {"modelers", {"MyMod", "Two"}},
                                     {"packages", {"MyMod", "MyModCusto", "A1", "A2"}},
                                     {"usableTypes", nlohmann::ordered_json::array()}});
        Install(d);
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
        QexIPLMProviderDesc* desc = nullptr;
        ASSERT_EQ(QexPLMProviderHelpers::GetProviderDesc(QexPLMRepositoryName("PLM1"), nullptr, &desc), S_OK);
        _provider.Attach(desc);
    }
};

TEST_F(ModelerPackages, APackageNamedAfterItsModelerGivesWayToAnother) {
    const auto environment = Environment("Packages");
    ASSERT_TRUE(environment);
    QexListValQexString modelers;
    ASSERT_EQ(environment->ListUsableModelers(modelers), S_OK);
    EXPECT_EQ(Texts(modelers), (std::vector<std::string>{"MyMod", "Two"}));
    QexListValQexString authoring;
    ASSERT_EQ(environment->ListAuthoringModelers(authoring), S_OK);
    // For MyMod the package of the same name is passed over, which leaves MyModCusto. For Two no
    // package shares its name, so the first one listed, A1, is taken.
    EXPECT_EQ(Texts(authoring), (std::vector<std::string>{"MyModCusto", "A1"}));
}

} // namespace
