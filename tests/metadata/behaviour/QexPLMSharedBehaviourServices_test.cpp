/*
 * Checks how source files and procedure names are looked up in a dictionary extended with one
 * extra procedure. The fixture installs that dictionary before each test, and the tests then call
 * static functions that fill their output strings. The result codes carry meaning: S_FALSE marks
 * an ambiguous or unmatched but known entry, while E_FAIL marks a missing one.
 */
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMSharedBehaviourServices.h>

namespace {

using Behaviour = QexPLMSharedBehaviourServices;

class SharedBehaviour : public TypeFixture {
protected:
    void SetUp() override {
        // Calls AdapterFixture directly and so bypasses any SetUp of TypeFixture; the dictionary
        // installed below is the extended one.
        AdapterFixture::SetUp();
        nlohmann::ordered_json d = CoreDictionary();
        // A list of pairs that start with a string becomes a JSON object, and a list of objects
        // becomes an array. The value of "implementations" is therefore an array of two objects,
        // whose order decides which file is reported.
        d["procedures"].push_back({{"name", "TwoImplementations"},
                                   {"implementations",
                                    {{{"fileName", "first.js"}, {"language", "JavaScript"}},
                                     {{"fileName", "second.plmql"}, {"language", "PLMQL"}}}}});
        Install(d);
    }
};

TEST_F(SharedBehaviour, FunctionSources) {
    QexString file;
    QexString language;
    EXPECT_EQ(Behaviour::GetFunctionSourceFileName(QexString("SampleOwner"), QexString("SampleFunction"),
                                                   file, language),
              S_OK);
    EXPECT_EQ(file.str(), "SampleFunction.js");
    EXPECT_EQ(language.str(), "JavaScript");
    // An unknown function is no error: the name gets the suffix .plmql and the language PLMQL,
    // whether or not the owner exists.
    for (const char* owner : {"SampleOwner", "NoOwner"}) {
        EXPECT_EQ(
            Behaviour::GetFunctionSourceFileName(QexString(owner), QexString("Unknown"), file, language),
            S_OK);
        EXPECT_EQ(file.str(), "Unknown.plmql");
        EXPECT_EQ(language.str(), "PLMQL");
    }
}

TEST_F(SharedBehaviour, ProcedureSources) {
    QexString file;
    QexString language;
    EXPECT_EQ(Behaviour::GetProcedureSourceFileName(QexString("SampleProcedure"), file, language), S_OK);
    EXPECT_EQ(file.str(), "SampleProcedure.js");
    // With several implementations the first one is returned, and S_FALSE tells the caller that it
    // was not the only one.
    EXPECT_EQ(Behaviour::GetProcedureSourceFileName(QexString("TwoImplementations"), file, language),
              S_FALSE);
    EXPECT_EQ(file.str(), "first.js");
    EXPECT_EQ(language.str(), "JavaScript");
    // Unlike functions, procedures have no default file name, so an unknown one fails.
    EXPECT_EQ(Behaviour::GetProcedureSourceFileName(QexString("NoProcedure"), file, language), E_FAIL);
}

TEST_F(SharedBehaviour, ProcedureOfAMethod) {
    const QexPLMTypeId product(QexPLMTypeId_ClassifAny, "SampleProduct");
    // Usage matters only once the method is found. Check with usage "Batch" finds its own
    // procedure, with "Other" it gives S_FALSE, and an unknown method or discipline gives E_FAIL.
    const struct {
        const char* discipline;
        const char* method;
        const char* usage;
        HRESULT expected;
        const char* procedure;
    } cases[] = {
        {"", "Compute", "", S_OK, "SampleComputeProc"},
        {"", "Compute", "Batch", S_FALSE, "unchanged"},
        {"", "Unknown", "", E_FAIL, "unchanged"},
        {"", "", "", E_FAIL, "unchanged"},
        {"SampleDiscipline", "Check", "", S_OK, "SampleCheckProc"},
        {"SampleDiscipline", "Check", "Batch", S_OK, "SampleBatchCheckProc"},
        {"SampleDiscipline", "Check", "Other", S_FALSE, "unchanged"},
        {"SampleDiscipline", "Nothing", "", E_FAIL, "unchanged"},
        {"NoDiscipline", "Check", "", E_FAIL, "unchanged"},
    };
    for (const auto& c : cases) {
        // The starting text is renewed for each row, so the comparison below shows that the output
        // is written only on S_OK.
        QexString procedure("unchanged");
        EXPECT_EQ(Behaviour::GetProcedureNameFromMethodeTypeAndUsage(
                      product, QexString(c.discipline), QexString(c.method), QexString(c.usage), procedure),
                  c.expected)
            << c.discipline << "/" << c.method << "/" << c.usage;
        EXPECT_EQ(procedure.str(), c.procedure) << c.discipline << "/" << c.method << "/" << c.usage;
    }
    QexString procedure;
    EXPECT_EQ(Behaviour::GetProcedureNameFromMethodeTypeAndUsage(
                  QexPLMTypeId(QexPLMTypeId_ClassifAny, "NoType"), QexString(""), QexString("Compute"),
                  QexString(""), procedure),
              E_FAIL);
}

} // namespace
