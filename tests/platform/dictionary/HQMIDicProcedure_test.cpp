/*
 * Reads the behaviour side of the dictionary: procedures with their implementations and
 * parameters, functions found through their owner, methods of a discipline, and the type names an
 * environment allows. Each path starts with a lookup by name on mgr and then goes on from the
 * element returned, so those first steps are ASSERTs that end the case before an empty holder is
 * used. Questions with a yes or no answer come back as S_OK or S_FALSE.
 */
#include <qex/HQMIDicProcedure.h>

#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicFunctionOwner.h>
#include <qex/HQMIDicImplementation.h>
#include <qex/HQMIDicParameter.h>

#include "DictionaryFixture.h"
#include "TestElements.h"

namespace {

using BehaviourTest = DictionaryTest;

TEST_F(BehaviourTest, ProceduresListImplementationsAndParametersInOrder) {
    HQMIDicProcedure_var procedure;
    ASSERT_EQ(mgr->GetProcedure("SampleProcedure", procedure.Out()), S_OK);
    // The unknown name is asked for with a holder that is already filled. The procedure is fetched
    // again on the next line, because the rest of the case cannot count on the holder's content
    // after a failed call.
    EXPECT_EQ(mgr->GetProcedure("Missing", procedure.Out()), E_FAIL);
    ASSERT_EQ(mgr->GetProcedure("SampleProcedure", procedure.Out()), S_OK);
    HQMIDicList implementations;
    ASSERT_EQ(procedure->ListImplementations(implementations), S_OK);
    ASSERT_EQ(implementations.Size(), 1);
    QexUnicodeString file, language;
    auto impl = As<HQMIDicImplementation>(implementations[1]);
    HQMIDicReleaseList(implementations);
    EXPECT_EQ(impl->GetFileName(file), S_OK);
    EXPECT_EQ(impl->GetLanguage(language), S_OK);
    EXPECT_EQ(file.str() + " " + language.str(), "SampleProcedure.js JavaScript");

    HQMIDicList parameters;
    ASSERT_EQ(procedure->getParameters(parameters), S_OK);
    ASSERT_EQ(parameters.Size(), 2);
    // Position matters here: parameters come in their declared order, counted from 1, with the
    // input first and the output second.
    auto in = As<HQMIDicParameter>(parameters[1]);
    auto out = As<HQMIDicParameter>(parameters[2]);
    HQMIDicReleaseList(parameters);
    EXPECT_EQ(NameOf(in), "iIds");
    EXPECT_EQ(in->IsInput(), S_OK);
    // A no is S_FALSE, which is also a success code, so callers must compare with S_OK. SUCCEEDED
    // would take both answers for a yes.
    EXPECT_EQ(in->IsOutput(), S_FALSE);
    EXPECT_EQ(out->IsOutput(), S_OK);
    EXPECT_EQ(out->IsMultiValuated(), S_OK);
    int upper = 0;
    EXPECT_EQ(out->GetUpperBound(upper), S_OK);
    // The bound of the parameter that takes several values is -1, so code that uses it as a count
    // must treat negative values apart.
    EXPECT_EQ(upper, -1);
    QexUnicodeString type;
    EXPECT_EQ(out->GetDataType(type), S_OK);
    EXPECT_EQ(type.str(), "PLMId");
}

TEST_F(BehaviourTest, FunctionsDisciplinesAndEnvironments) {
    HQMIDicFunctionOwner_var owner;
    ASSERT_EQ(mgr->GetFunctionOwner("SampleOwner", owner.Out()), S_OK);
    HQMIDicFunction_var function;
    // Inside an owner an unknown function is S_FALSE, unlike the manager's own lookups by name,
    // which answer E_FAIL. A test with SUCCEEDED would therefore let this miss through.
    EXPECT_EQ(owner->GetFunction("Missing", function.Out()), S_FALSE);
    ASSERT_EQ(owner->GetFunction("SampleFunction", function.Out()), S_OK);
    HQMIDicList implementations;
    EXPECT_EQ(function->ListImplementations(implementations), S_OK);
    EXPECT_EQ(implementations.Size(), 1);
    HQMIDicReleaseList(implementations);

    HQMIDicDiscipline_var discipline;
    ASSERT_EQ(mgr->GetDiscipline("SampleDiscipline", discipline.Out()), S_OK);
    int custo = 0;
    EXPECT_EQ(discipline->GetCustoFlag(custo), S_OK);
    EXPECT_EQ(custo, 1);
    EXPECT_EQ(discipline->IsExposed(), S_OK);
    EXPECT_EQ(discipline->HasMethod("Check"), S_OK);
    HQMIDicMethodImplementation_var method;
    QexUnicodeString procedure;
    ASSERT_EQ(discipline->GetMethodImplementation("Check", method.Out()), S_OK);
    method->GetProcedureName(procedure);
    EXPECT_EQ(procedure.str(), "SampleCheckProc");
    // The usage picks another implementation of the same method: Check alone leads to
    // SampleCheckProc, and Check for Batch leads to SampleBatchCheckProc. An unknown usage does
    // not fall back to the plain one but answers S_FALSE, as the last call shows.
    ASSERT_EQ(discipline->GetMethodImplementationForUsage("Check", "Batch", method.Out()), S_OK);
    method->GetProcedureName(procedure);
    EXPECT_EQ(procedure.str(), "SampleBatchCheckProc");
    EXPECT_EQ(discipline->GetMethodImplementationForUsage("Check", "Other", method.Out()), S_FALSE);

    HQMIDicEnvironment_var environment;
    ASSERT_EQ(mgr->GetEnvironment("SampleEnvironment", environment.Out()), S_OK);
    QexListValQexUnicodeString modelers, packages, usable;
    EXPECT_EQ(environment->ListModelerNames(modelers), S_OK);
    EXPECT_EQ(environment->ListPackageNames(packages), S_OK);
    EXPECT_EQ(packages.Size(), 2);
    // The answer depends on both the package and the type name: SampleProduct yields a list
    // holding its own name, while Other in the same package yields S_FALSE.
    EXPECT_EQ(environment->ListUsableTypeNames("PLMSample", "SampleProduct", usable), S_OK);
    ASSERT_EQ(usable.Size(), 1);
    EXPECT_EQ(usable[1].str(), "SampleProduct");
    EXPECT_EQ(environment->ListUsableTypeNames("PLMSample", "Other", usable), S_FALSE);
    HQMIDicList environments;
    EXPECT_EQ(mgr->ListEnvironments(environments), S_OK);
    EXPECT_EQ(Names(environments), std::vector<std::string>{"SampleEnvironment"});
}

} // namespace
