/*
 * Drives the locator that hands out the services of one shared adapter component, from its first
 * creation to its release at exit. A table of getters sends each service through the same three
 * tests: gate refused, output already set, and normal delivery. Other tests cover the cached
 * metadata service, statements and query filters, the callback getters, the exit callback and
 * threads racing each other or the clean-up. The component, the gate's answer and the list of
 * recorded calls are shared state, so a test that needs a second start cleans up first. The last
 * tests end child processes and check their status.
 */
#include "AdapterFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <havrel/QexIPLMAsyncInterfaces.h>
#include <havrel/QexIPLMAsyncTasksServices.h>
#include <havrel/QexIPLMCompAutoNamingService.h>
#include <havrel/QexIPLMCompCallbackMgr.h>
#include <havrel/QexIPLMCompCallbackPublisher.h>
#include <havrel/QexIPLMCompChangeControlService.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompEventMonitorServices.h>
#include <havrel/QexIPLMCompExpandService.h>
#include <havrel/QexIPLMCompHistoryServices.h>
#include <havrel/QexIPLMCompIterationService.h>
#include <havrel/QexIPLMCompJSProcedureCallService.h>
#include <havrel/QexIPLMCompMaturityService.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceRead.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWrite.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWriteRestricted.h>
#include <havrel/QexIPLMCompProcedureCallService.h>
#include <havrel/QexIPLMCompProviderFeatureService.h>
#include <havrel/QexIPLMCompStatement.h>
#include <havrel/QexIPLMCompStatementService.h>
#include <havrel/QexIPLMCompTransactionService.h>
#include <havrel/QexIPLMCompVersioningService.h>
#include <havrel/QexIPLMErrorStack.h>
#include <havrel/QexIPLMQueryFilter.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMComponentServicesToolsPrivate.h>
#include <havrel/QexPLMPrivateComponentServices.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexExitCallbacks.h>
#include <qex/QexIIvdComponentServices.h>
#include <qex/QexIvdLimitedAccessCtrlTesting.h>
#include <qex/QexPLMRepositoryName.h>

namespace {

using S = QexPLMComponentServices;
using QexPLMAdapterTesting::Calls;

// One getter of the locator, run through its three ways of being called.
struct Getter {
    const char* name;
    const GUID* iid;
    // The out-pointer form with the output null or already holding a pointer. untouched: the output
    // still holds what it held; otherwise got receives what it holds.
    HRESULT (*out)(bool preset, bool& untouched, QexUloSR<QexBaseUnknown>& got);
    // Calls the form that returns a smart pointer and tells whether it held a service.
    bool (*smart)();
    // True for the metadata getter alone, which replaces a preset output instead of refusing it.
    bool overwritesOutput;
};

// Lends its address as a non-null output that can be recognised later. It is no interface, so a
// pointer to it may be compared but not called or released.
int thePresetTarget;

// Fits a getter with an I** output to the signature in the table. S::Get... names several
// overloads, and the type of the template parameter Get picks the right one.
template <class I, HRESULT (*Get)(I**)>
HRESULT ByPointer(bool preset, bool& untouched, QexUloSR<QexBaseUnknown>& got) {
    I* const mark = preset ? reinterpret_cast<I*>(&thePresetTarget) : nullptr;
    I* service = mark;
    const HRESULT hr = Get(&service);
    // Compared with the mark and not with null, so a preset output overwritten with null counts as
    // touched. Without a preset, a failed call that leaves null counts as untouched.
    untouched = service == mark;
    // Only a pointer the getter wrote goes to got, which releases it later. Attaching the mark
    // would end in a release of something that is no interface.
    if (!untouched)
        got.Attach(service);
    return hr;
}

// The counterpart of ByPointer for getters that take the pointer by reference; the two need
// separate templates because the function types differ.
template <class I, HRESULT (*Get)(I*&)>
HRESULT ByReference(bool preset, bool& untouched, QexUloSR<QexBaseUnknown>& got) {
    I* const mark = preset ? reinterpret_cast<I*>(&thePresetTarget) : nullptr;
    I* service = mark;
    const HRESULT hr = Get(service);
    untouched = service == mark;
    if (!untouched)
        got.Attach(service);
    return hr;
}

// The temporary smart pointer gives its reference back at the end of the expression, so the caller
// has nothing to release.
template <class I, QexUloSR<I> (*Get)()> bool BySmart() {
    return !Get().IsNull();
}

// Builds one table row: the getter's name becomes the text of the test name, and the interface
// name is joined to IID_ for the identifier. The last field is fixed to false, so the metadata
// getter is written out by hand in the table.
#define POINTER_GETTER(Getter, Interface)                                                                    \
    {                                                                                                        \
#Getter, &IID_##Interface, &ByPointer < Interface, &S::Getter>, &BySmart < Interface, &S::Getter>,   \
            false                                                                                            \
    }
// The same row for getters whose output is a reference. Choosing the wrong macro does not compile,
// as no overload matches the template parameter.
#define REFERENCE_GETTER(Getter, Interface)                                                                  \
    {                                                                                                        \
#Getter, &IID_##Interface, &ByReference < Interface, &S::Getter>, &BySmart < Interface, &S::Getter>, \
            false                                                                                            \
    }

// A row added here runs through each GetterTest case. The names become parts of test names, so
// they must be unique and made of letters, digits or underscores.
const Getter kGetters[] = {
    REFERENCE_GETTER(GetAsyncServices, QexIPLMAsyncInterfaces),
    REFERENCE_GETTER(GetAsyncTasksServices, QexIPLMAsyncTasksServices),
    POINTER_GETTER(GetAutoNamingService, QexIPLMCompAutoNamingService),
    POINTER_GETTER(GetChangeControlService, QexIPLMCompChangeControlService),
    POINTER_GETTER(GetConnectionService, QexIPLMCompConnectionService),
    REFERENCE_GETTER(GetEventMonitorServices, QexIPLMCompEventMonitorServices),
    POINTER_GETTER(GetExpandService, QexIPLMCompExpandService),
    REFERENCE_GETTER(GetHistoryServices, QexIPLMCompHistoryServices),
    POINTER_GETTER(GetIterationService, QexIPLMCompIterationService),
    POINTER_GETTER(GetJSProcedureCallService, QexIPLMCompJSProcedureCallService),
    {"GetMetaDataService", &IID_QexIPLMCompMetaDataService,
     &ByPointer<QexIPLMCompMetaDataService, &S::GetMetaDataService>,
     &BySmart<QexIPLMCompMetaDataService, &S::GetMetaDataService>, true},
    REFERENCE_GETTER(GetNonLinearVersioningServiceRead, QexIPLMCompNonLinearVersioningServiceRead),
    REFERENCE_GETTER(GetNonLinearVersioningServiceWrite, QexIPLMCompNonLinearVersioningServiceWrite),
    REFERENCE_GETTER(GetNonLinearVersioningServiceWriteRestricted,
                     QexIPLMCompNonLinearVersioningServiceWriteRestricted),
    POINTER_GETTER(GetPLMErrorStack, QexIPLMErrorStack),
    POINTER_GETTER(GetPLMMaturityService, QexIPLMCompMaturityService),
    POINTER_GETTER(GetPLMProviderFeatureService, QexIPLMCompProviderFeatureService),
    POINTER_GETTER(GetProcedureCallService, QexIPLMCompProcedureCallService),
    POINTER_GETTER(GetStatementService, QexIPLMCompStatementService),
    POINTER_GETTER(GetTransactionService, QexIPLMCompTransactionService),
    POINTER_GETTER(GetVersioningService, QexIPLMCompVersioningService),
};

class GetterTest : public AdapterFixture, public testing::WithParamInterface<Getter> {};

TEST_P(GetterTest, RefusedGateGivesFailureBeforeLookingAtTheOutput) {
    // The gate comes before the check of the output: a preset pointer gives E_FAIL here and not
    // E_INVALIDARG.
    QexIvdLimitedAccessCtrlTesting::SetAnswer(E_FAIL);
    QexCheckCapture checks;
    testing::internal::CaptureStdout();
    for (const bool preset : {false, true}) {
        bool untouched = false;
        QexUloSR<QexBaseUnknown> got;
        EXPECT_EQ(GetParam().out(preset, untouched, got), E_FAIL);
        // The metadata getter writes its output whatever it held: null here.
        EXPECT_EQ(untouched, !(preset && GetParam().overwritesOutput));
        EXPECT_FALSE(got);
    }
    // The output forms refuse without a failed check, while the smart form raises one. The order
    // matters because the capture keeps collecting: this line has to come before smart() is
    // called.
    EXPECT_TRUE(checks.Failed().empty());
    EXPECT_FALSE(GetParam().smart());
    EXPECT_FALSE(checks.Failed().empty());
    // The metadata service cannot be had, and says so at each of the three calls.
    const std::string line = "Can't retrieve MetaDataservice\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().overwritesOutput ? line + line + line : "");
    // A closed gate must keep the component from being made at all.
    EXPECT_EQ(Creations(), 0);
}

TEST_P(GetterTest, OutputAlreadySetIsRefusedWithoutCreatingTheComponent) {
    bool untouched = false;
    QexUloSR<QexBaseUnknown> got;
    if (GetParam().overwritesOutput) {
        // The metadata getter writes its output whatever it held.
        EXPECT_EQ(GetParam().out(true, untouched, got), S_OK);
        EXPECT_TRUE(got);
        return;
    }
    // The caller's error is found before the component is needed, so the preset pointer stays and
    // nothing is created.
    EXPECT_EQ(GetParam().out(true, untouched, got), E_INVALIDARG);
    EXPECT_TRUE(untouched);
    EXPECT_EQ(Creations(), 0);
}

// The gate is asked with system component 0 and operation 1 by both forms, also once the service is there.
void ExpectGateAsked() {
    // At least one question is asked for, not an exact number, so a getter may pass the gate more
    // than once in a call.
    EXPECT_GE(QexIvdLimitedAccessCtrlTesting::QuestionCount(), 1);
    const QexIvdLimitedAccessCtrlTesting::Question asked = QexIvdLimitedAccessCtrlTesting::LastQuestion();
    EXPECT_EQ(asked.systemComponent, 0);
    EXPECT_EQ(asked.operation, 1);
    // Starting again from zero makes the next use of this helper prove that the call in between
    // asked the gate itself, even with the service already there.
    QexIvdLimitedAccessCtrlTesting::ResetCount();
}

TEST_P(GetterTest, GivesTheServiceOfItsInterface) {
    bool untouched = true;
    QexUloSR<QexBaseUnknown> got;
    ASSERT_EQ(GetParam().out(false, untouched, got), S_OK);
    ExpectGateAsked();
    ASSERT_TRUE(got);
    void* asked = nullptr;
    ASSERT_EQ(got->QueryInterface(*GetParam().iid, &asked), S_OK);
    // Asking for the row's interface must lead back to the very pointer that was delivered;
    // another interface of the same component would give a different one or fail.
    EXPECT_EQ(asked, static_cast<void*>(got.Get()));
    // QueryInterface added a reference of its own, which got does not cover.
    static_cast<QexBaseUnknown*>(asked)->Release();
    EXPECT_TRUE(GetParam().smart());
    ExpectGateAsked();
    // Two calls, one component: the smart form found what the output form had made.
    EXPECT_EQ(Creations(), 1);
}

INSTANTIATE_TEST_SUITE_P(AllGetters, GetterTest, testing::ValuesIn(kGetters),
                         [](const testing::TestParamInfo<Getter>& info) {
                             return std::string(info.param.name);
                         });

using QexPLMComponentServicesTest = AdapterFixture;

TEST_F(QexPLMComponentServicesTest, TwoFirstCallersOnTwoThreadsMakeOneComponent) {
    // The creation waits until the other thread has been let through the gate too, so that both are
    // after the component at the same time.
    QexPLMAdapterTesting::SetCreationHook([] {
        // The limit keeps the test from hanging. If the second thread never reaches the gate,
        // creation goes on after ten seconds and the checks below decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (QexIvdLimitedAccessCtrlTesting::QuestionCount() < 2 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
    // Neither thread goes on until both have arrived, so they ask at nearly the same time.
    std::latch start(2);
    std::atomic<int> served{0};
    auto ask = [&] {
        start.arrive_and_wait();
        if (S::GetConnectionService())
            ++served;
    };
    std::thread first(ask), second(ask);
    first.join();
    second.join();
    EXPECT_EQ(served.load(), 2);
    // Creations would show a second component even if it had been dropped again, and Alive shows
    // that the one made is still held.
    EXPECT_EQ(Creations(), 1);
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 1);
}

TEST_F(QexPLMComponentServicesTest, RefusedCreationReturnsTheRuntimeCodeAndRegistersNothing) {
    QexComponentTesting::RefuseCreation("QexPLMAdapter", E_OUTOFMEMORY);
    // Taken as a starting point, since the test looks at the change and not at the total.
    const int registered = QexExitCallbacksTesting::RegisteredCount();
    QexIPLMCompStatementService* service = nullptr;
    EXPECT_EQ(S::GetStatementService(&service), E_OUTOFMEMORY);
    EXPECT_EQ(service, nullptr);
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), registered);

    // S_OK lifts the refusal. The failed attempt must not be remembered: the next call makes the
    // component and registers exactly one exit callback.
    QexComponentTesting::RefuseCreation("QexPLMAdapter", S_OK);
    ASSERT_EQ(S::GetStatementService(&service), S_OK);
    service->Release();
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), registered + 1);
}

TEST_F(QexPLMComponentServicesTest, MetaDataServiceIsRetrievedOnceAndCached) {
    QexIPLMCompMetaDataService* first = nullptr;
    QexIPLMCompMetaDataService* second = nullptr;
    ASSERT_EQ(S::GetMetaDataService(&first), S_OK);
    ASSERT_EQ(S::GetMetaDataService(&second), S_OK);
    EXPECT_EQ(first, second);
    // Only the two references from GetMetaDataService are released below; the pointer returned
    // here is not the caller's to release.
    EXPECT_EQ(S::RetrieveMetaDataService(), first);
    first->Release();
    second->Release();
    EXPECT_EQ(Creations(), 1);
}

TEST_F(QexPLMComponentServicesTest, MissingMetaDataServiceSaysSoOnStandardOutput) {
    // The message appears for a component that cannot be made as well as for a closed gate, and
    // the creation's code is still returned.
    QexComponentTesting::RefuseCreation("QexPLMAdapter", E_FAIL);
    QexIPLMCompMetaDataService* service = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(S::GetMetaDataService(&service), E_FAIL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't retrieve MetaDataservice\n");
    EXPECT_EQ(service, nullptr);
}

TEST_F(QexPLMComponentServicesTest, CachedMetaDataServiceStaysBehindTheGate) {
    // Fills the cache first, so that the refusals below come from the gate and not from a service
    // that was never fetched.
    ASSERT_NE(S::RetrieveMetaDataService(), nullptr);
    QexIvdLimitedAccessCtrlTesting::SetAnswer(E_FAIL);
    QexIPLMCompMetaDataService* service = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(S::GetMetaDataService(&service), E_FAIL);
    EXPECT_EQ(S::RetrieveMetaDataService(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Can't retrieve MetaDataservice\nCan't retrieve MetaDataservice\n");
    QexIvdLimitedAccessCtrlTesting::SetAnswer(S_OK);
    // The refusal did not throw the cached service away: it is served again, and the count of
    // creations stays at 1.
    EXPECT_NE(S::RetrieveMetaDataService(), nullptr);
    EXPECT_EQ(Creations(), 1);
}

TEST_F(QexPLMComponentServicesTest, CreateStatementPassesNoRepositoryForTheNullName) {
    struct Case {
        QexPLMRepositoryName given;
        QexPLMRepositoryName expected;
    };
    for (const Case& c : {Case{QexPLMRepositoryName::Null, QexPLMRepositoryName::Null},
                          Case{QexPLMRepositoryName("PLM1"), QexPLMRepositoryName("PLM1")}}) {
        QexUloSR<QexIPLMCompStatement> statement;
        // The returned statement carries a reference that Attach takes over, so it is released at
        // the end of each round.
        statement.Attach(S::CreateStatement("query", c.given));
        ASSERT_TRUE(statement);
        // Beginning with "unset" keeps a name that was not written from passing as the null one.
        QexPLMRepositoryName repository("unset");
        EXPECT_EQ(statement->GetRepositoryName(repository), c.expected);
    }
    // One creation serves both rounds, and the recorded calls look alike whether a repository was
    // given or not.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Adapter.Created", "StatementService.CreateStatement(query)",
                                                 "StatementService.CreateStatement(query)"}));
}

TEST_F(QexPLMComponentServicesTest, FailedStatementCreationGivesNullAfterACheck) {
    QexPLMAdapterTesting::Fail("StatementService.CreateStatement", E_NOTIMPL);
    QexCheckCapture checks;
    EXPECT_EQ(S::CreateStatement("query", QexPLMRepositoryName::Null), nullptr);
    // This has to stop the test when the list is empty, because front() on an empty container is
    // undefined.
    ASSERT_FALSE(checks.Failed().empty());
    // The first failed check must be raised in the locator's own source, where the caller's
    // request failed.
    EXPECT_NE(checks.Failed().front().file.find("QexPLMComponentServices"), std::string::npos);
}

// What the filter makers give when the statement's filter creation answers a code (S_OK: a filter;
// any other success: no filter).
struct FilterCase {
    HRESULT filterAnswer;
    HRESULT expected;
};

class QueryDescTest : public AdapterFixture, public testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        // Planted after the base set-up and left in place for the whole test, so each maker called
        // in a test meets the same answer.
        if (GetParam().filterAnswer != S_OK)
            QexPLMAdapterTesting::Fail("Statement.CreateQueryFilter", GetParam().filterAnswer);
    }
};

TEST_P(QueryDescTest, CreateQueryDescReleasesItsStatement) {
    QexIPLMQueryFilter* filter = nullptr;
    QexCheckCapture checks;
    EXPECT_EQ(S::CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode(3), filter), GetParam().expected);
    EXPECT_EQ(filter != nullptr, GetParam().expected == S_OK);
    EXPECT_EQ(checks.Failed().empty(), GetParam().expected == S_OK);
    // The statement is only a means to the filter: none may be alive after the call, on success or
    // failure, even while the filter is still held.
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Statement"), 0);
    if (filter) {
        QexPLMQueryFilterEnum::QueryMode mode{};
        EXPECT_EQ(filter->GetQueryMode(mode), S_OK);
        EXPECT_EQ(mode, 3);
        filter->Release();
    }
    // The caller's single Release ends the filter, so the maker kept no reference to it.
    EXPECT_EQ(QexPLMAdapterTesting::Alive("QueryFilter"), 0);
    // The smart form has no way to pass the code on; a null pointer stands for each failure.
    EXPECT_EQ(S::CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode(3)).IsNull(), GetParam().expected != S_OK);
}

TEST_P(QueryDescTest, LauncherKeepsItsStatementWhateverTheFilter) {
    QexIPLMQueryFilter* filter = nullptr;
    QexIPLMCompStatement* statement = nullptr;
    EXPECT_EQ(S::CreateQueryDescAndQueryLauncher("launcher", QexPLMQueryFilterEnum::QueryMode(1), filter,
                                                 statement, QexPLMRepositoryName("PLM1")),
              GetParam().expected);
    // The statement is delivered even when the filter fails. With E_NOTIMPL the filter is null and
    // the statement is set, so a caller must release the statement whatever code comes back.
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(filter != nullptr, GetParam().expected == S_OK);
    QexPLMRepositoryName repository;
    EXPECT_EQ(statement->GetRepositoryName(repository), QexPLMRepositoryName("PLM1"));
    statement->Release();
    if (filter)
        filter->Release();
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Statement"), 0);
}

TEST_P(QueryDescTest, ModePushGivesTheFilterWithTheExpandService) {
    QexIPLMQueryFilter* filter = nullptr;
    QexIPLMCompExpandService* expand = nullptr;
    EXPECT_EQ(S::CreateQueryDescAndQueryLauncherModePush(QexPLMQueryFilterEnum::QueryMode(6), filter, expand),
              GetParam().expected);
    EXPECT_EQ(filter != nullptr, GetParam().expected == S_OK);
    // Here it is all or nothing, unlike the launcher: when the filter is missing, the expand
    // service is held back too, so a failed call leaves nothing to release.
    EXPECT_EQ(expand != nullptr, GetParam().expected == S_OK);
    if (filter)
        filter->Release();
    if (expand)
        expand->Release();
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Statement"), 0);
}

// S_FALSE counts as success by its sign but brings no filter. The makers turn it into
// E_UNEXPECTED, so a caller who tests for success does not go on with a null filter; a true
// failure such as E_NOTIMPL passes through unchanged.
INSTANTIATE_TEST_SUITE_P(FilterAnswers, QueryDescTest,
                         testing::Values(FilterCase{S_OK, S_OK}, FilterCase{E_NOTIMPL, E_NOTIMPL},
                                         FilterCase{S_FALSE, E_UNEXPECTED}));

TEST_F(QexPLMComponentServicesTest, FilterMakersRefuseOutputsAlreadySet) {
    // The mark stands in for a filter the caller already holds. It is compared below and never
    // called.
    QexIPLMQueryFilter* const held = reinterpret_cast<QexIPLMQueryFilter*>(&thePresetTarget);
    QexIPLMQueryFilter* filter = held;
    QexIPLMCompStatement* statement = nullptr;
    QexIPLMCompExpandService* expand = nullptr;
    QexCheckCapture checks;
    EXPECT_EQ(S::CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode(1), filter), E_INVALIDARG);
    EXPECT_EQ(S::CreateQueryDescAndQueryLauncher("x", QexPLMQueryFilterEnum::QueryMode(1), filter, statement,
                                                 QexPLMRepositoryName::Null),
              E_INVALIDARG);
    EXPECT_EQ(S::CreateQueryDescAndQueryLauncherModePush(QexPLMQueryFilterEnum::QueryMode(1), filter, expand),
              E_INVALIDARG);
    EXPECT_EQ(filter, held);
    EXPECT_EQ(statement, nullptr);
    // One failed check for each of the three refused calls.
    EXPECT_EQ(checks.Failed().size(), 3u);
    // The preset filter is noticed before a service is fetched, so no component comes into being.
    EXPECT_EQ(Creations(), 0);
}

TEST_F(QexPLMComponentServicesTest, ModePushRefusesOtherModesBeforeMakingAStatement) {
    // Mode 6 is accepted in the test before; these four are turned down.
    for (const int mode : {0, 2, 5, 7}) {
        QexIPLMQueryFilter* filter = nullptr;
        QexIPLMCompExpandService* expand = nullptr;
        QexCheckCapture checks;
        EXPECT_EQ(S::CreateQueryDescAndQueryLauncherModePush(QexPLMQueryFilterEnum::QueryMode(mode), filter,
                                                             expand),
                  E_INVALIDARG)
            << mode;
    }
    // The mode is checked ahead of everything that needs the component, so the whole loop creates
    // none.
    EXPECT_EQ(Creations(), 0);
}

TEST_F(QexPLMComponentServicesTest, CallbackManagerAndPublisherComeThroughTheConnectionService) {
    QexIPLMCompCallbackMgr* mgr = nullptr;
    QexIPLMCompCallbackPublisher* publisher = nullptr;
    ASSERT_EQ(QexPLMPrivateComponentServices::GetAdapterCallBackMgr(&mgr), S_OK);
    ASSERT_EQ(QexPLMPrivateComponentServices::GetAdapterCallBackPublisher(&publisher), S_OK);
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(publisher, nullptr);
    mgr->Release();
    publisher->Release();

    QexUloSR<QexIPLMCompCallbackMgr> byPointer;
    // The returning form hands over a reference, which the smart pointer takes without adding one.
    byPointer.Attach(QexPLMPrivateComponentServices::GetAdapterCallBackMgr());
    EXPECT_TRUE(byPointer);

    void* tools = nullptr;
    void* again = nullptr;
    GetIvdComponentServicesBuilderTools(&tools);
    GetIvdComponentServicesBuilderTools(&again);
    ASSERT_NE(tools, nullptr);
    // The tools are one shared object: both calls give the same address, and the test does not
    // release it.
    EXPECT_EQ(tools, again);
    QexIPLMCompCallbackPublisher* throughTools = nullptr;
    // tools is an untyped pointer, so this cast is right only as long as the builder stores a
    // QexIIvdComponentServices pointer in it.
    ASSERT_EQ(static_cast<QexIIvdComponentServices*>(tools)->GetAdapterCallBackPublisher(&throughTools),
              S_OK);
    ASSERT_NE(throughTools, nullptr);
    throughTools->Release();
}

TEST_F(QexPLMComponentServicesTest, CallbackGettersGiveTheRefusalOfTheGate) {
    QexIvdLimitedAccessCtrlTesting::SetAnswer(E_FAIL);
    QexIPLMCompCallbackMgr* mgr = nullptr;
    EXPECT_EQ(QexPLMPrivateComponentServices::GetAdapterCallBackMgr(&mgr), E_FAIL);
    // The returning form cannot carry the gate's code, so null is what the caller sees.
    EXPECT_EQ(QexPLMPrivateComponentServices::GetAdapterCallBackPublisher(), nullptr);
    EXPECT_EQ(mgr, nullptr);
}

// The exit callback.

QexPLMAdapterTesting::Connection Instance(const char* repository, bool connected) {
    QexPLMAdapterTesting::Connection c;
    c.repository = repository;
    c.connected = connected;
    return c;
}

TEST_F(QexPLMComponentServicesTest, ExitNotifiesThenDisconnectsMainRepositoriesThenReleases) {
    QexPLMAdapterTesting::AddInstance(Instance("PLM1", true));
    QexPLMAdapterTesting::AddInstance(Instance("TST", true));
    // The empty place takes number 3, so JUX and WLB are instances 4 and 5. The walk passes over
    // it without a recorded call.
    QexPLMAdapterTesting::AddEmptyPlace();
    QexPLMAdapterTesting::AddInstance(Instance("JUX", false));
    QexPLMAdapterTesting::AddInstance(Instance("WLB", true));
    ASSERT_TRUE(S::GetConnectionService());
    // Removes what creating the component recorded, so the list below begins with the exit.
    QexPLMAdapterTesting::ClearCalls();

    EXPECT_EQ(QexExitCallbacksTesting::RunNow(0), 1);

    // The notices go out while the connections are still open, and the component is released last.
    // Each instance is asked for its type, which decides what follows: PLM1 and WLB are
    // disconnected, TST stays connected, and JUX, which is not connected, is left alone.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"MetaDataServicePrivate.NotifyExit", "CallbackPublisher.PublishExit",
                                        "ConnectionService.ListConnections", "Instance#1.GetType",
                                        "Instance#1.Disconnect", "Instance#2.GetType", "Instance#4.GetType",
                                        "Instance#5.GetType", "Instance#5.Disconnect", "Adapter.Released"}));
    EXPECT_FALSE(QexPLMAdapterTesting::IsInstanceConnected(1));
    EXPECT_TRUE(QexPLMAdapterTesting::IsInstanceConnected(2));
    EXPECT_FALSE(QexPLMAdapterTesting::IsInstanceConnected(5));
    // The walk takes a reference to each instance it looks at and must give it back, also for
    // those it does not disconnect.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(i), 0u) << i;
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 0);
}

TEST_F(QexPLMComponentServicesTest, ExitCodesOfTheRuntimeLeaveEverythingAsItIs) {
    // The third code is too large for a positive int; the cast keeps its bits and gives a negative
    // number.
    for (const int code : {17, 18, static_cast<int>(0xCAFEFADEu)}) {
        // The callback registered in the round before has been run, so each round needs a new
        // component to have one registered again.
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        QexPLMAdapterTesting::Reset();
        QexPLMAdapterTesting::AddInstance(Instance("PLM1", true));
        ASSERT_TRUE(S::GetConnectionService());
        QexPLMAdapterTesting::ClearCalls();
        // The callback does run, hence the 1, but for these codes it makes no adapter call,
        // disconnects nothing and keeps the component.
        EXPECT_EQ(QexExitCallbacksTesting::RunNow(code), 1) << code;
        EXPECT_TRUE(Calls().empty()) << code;
        EXPECT_TRUE(QexPLMAdapterTesting::IsInstanceConnected(1)) << code;
        EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 1) << code;
    }
}

TEST_F(QexPLMComponentServicesTest, AfterTheCleanUpTheNextGetterMakesAFreshComponent) {
    ASSERT_TRUE(S::GetConnectionService());
    const int registered = QexExitCallbacksTesting::RegisteredCount();
    EXPECT_EQ(QexPLMPrivateCertifServices::CertifSwitchTestCleanUp(), S_OK);
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 0);
    ASSERT_TRUE(S::GetConnectionService());
    // The count goes on from the first component: the clean-up dropped that one, and the getter
    // made a second.
    EXPECT_EQ(Creations(), 2);
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 1);
    // The clean-up ran by hand: the exit callback is still registered, and re-creating adds none.
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), registered);
    // A callback registered with each creation would raise the count by three here.
    for (int round = 0; round < 3; ++round) {
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        ASSERT_TRUE(S::GetConnectionService());
    }
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), registered);
    // Once the runtime has run it, the next creation registers it again.
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(0), 1);
    ASSERT_TRUE(S::GetConnectionService());
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), registered);
}

// Getters racing the clean-up get a service or nothing, never one of a released component (the
// sanitizer builds see a use after release).
TEST_F(QexPLMComponentServicesTest, GettersRacingTheCleanUpNeverSeeAReleasedComponent) {
    std::atomic<bool> stop{false};
    std::atomic<int> served{0};
    std::vector<std::thread> getters;
    for (int t = 0; t < 4; ++t)
        getters.emplace_back([&] {
            while (!stop.load()) {
                QexIPLMCompStatementService* service = nullptr;
                // A getter that meets a clean-up may come back with nothing, so both the code and
                // the pointer are tested before use.
                if (SUCCEEDED(S::GetStatementService(&service)) && service) {
                    ++served;
                    service->Release();
                }
            }
        });
    // Until the getters have been served often enough, interleaved with the clean-ups.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int cleanUps = 0;
    // Both marks have to be met, 3000 services and 2000 clean-ups. The time limit ends the loop on
    // a slow machine, and the check on served below then fails if too few were given out.
    while ((served.load() < 3000 || cleanUps < 2000) && std::chrono::steady_clock::now() < deadline) {
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        ++cleanUps;
    }
    // The threads use stop and served on this stack, and destroying a thread that has not been
    // joined ends the process, so they must be stopped and joined before the test returns.
    stop.store(true);
    for (std::thread& t : getters)
        t.join();
    EXPECT_GE(served.load(), 3000);
    // A getter may have made a new component after the last clean-up in the loop, so one more is
    // needed before none may be alive.
    QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 0);
}

// Ends the process the way the client does, with an instance of "PLM1" still connected.
[[noreturn]] void ExitWithAnOpenConnection(int code) {
    QexPLMAdapterTesting::AddInstance(Instance("PLM1", true));
    // Has the registered callback run as part of the process's end, where the other tests call
    // RunNow.
    QexExitCallbacksTesting::SetAutomaticRun(true);
    // The getter makes the component and with it registers the exit callback. Status 99 is
    // expected by no case, so a failed start cannot pass for a good one.
    if (!S::GetConnectionService())
        std::_Exit(99);
    QexExit(code);
}

struct HarnessCase {
    const char* name;
    std::vector<const char*> variables; // set in the environment of the process
    // The code handed to QexExit; status below is what the process must really end with. The two
    // differ in one case, where 0 becomes 200.
    int exitCode;
    int status;
};

// Does without the adapter fixture, as the adapter is used only in the child process.
class ExitHarnessTest : public testing::TestWithParam<HarnessCase> {};

TEST_P(ExitHarnessTest, StatusOfTheProcess) {
    // The settings are read once per process, some of them at load: the child process starts with them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* variable : GetParam().variables)
        setenv(variable, "1", 1);
    const auto told = testing::HasSubstr("Connection has not been disconnected. Exiting RC=200.\n");
    // Message and status go together: 200 must come with the text, and any other expected status
    // without it.
    if (GetParam().status == 200)
        EXPECT_EXIT(ExitWithAnOpenConnection(GetParam().exitCode), testing::ExitedWithCode(200), told);
    else
        EXPECT_EXIT(ExitWithAnOpenConnection(GetParam().exitCode), testing::ExitedWithCode(GetParam().status),
                    testing::Not(told));
    // The environment belongs to the test process, so a variable left set would reach the child of
    // the next case.
    for (const char* variable : GetParam().variables)
        unsetenv(variable);
}

// Status 200 needs all three KIP_YKW variables, exit code 0, and neither recording nor replaying.
// The other rows each break one of these conditions, and the exit code then passes through: 3
// stays 3 and 0 stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitHarnessTest,
    testing::Values(
        HarnessCase{"HarnessAtExitZero", {"KIP_YKW_IN", "KIP_YKW_OUT", "KIP_YKW_TMP"}, 0, 200},
        HarnessCase{"HarnessAtNonZeroExit", {"KIP_YKW_IN", "KIP_YKW_OUT", "KIP_YKW_TMP"}, 3, 3},
        HarnessCase{
            "HarnessRecording", {"KIP_YKW_IN", "KIP_YKW_OUT", "KIP_YKW_TMP", "QexRECORDCAPTURE"}, 0, 0},
        HarnessCase{
            "HarnessReplaying", {"KIP_YKW_IN", "KIP_YKW_OUT", "KIP_YKW_TMP", "QexRECORDREPLAY"}, 0, 0},
        HarnessCase{"HarnessIncomplete", {"KIP_YKW_IN", "KIP_YKW_OUT"}, 0, 0},
        HarnessCase{"NoHarness", {}, 0, 0}),
    [](const testing::TestParamInfo<HarnessCase>& info) { return std::string(info.param.name); });

} // namespace
