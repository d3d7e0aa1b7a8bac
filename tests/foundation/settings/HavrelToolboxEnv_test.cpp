/*
 * Checks that settings take their values from environment variables, by running tables of members,
 * variables and expected texts against two settings objects. Each table row yields one case with
 * its variable absent and one with it set to x, and hand-written cases add the finer points of
 * parsing. GiveEnvironment prepares the variables and has to run before the first access to the
 * settings. Cases that hang on a variable read at load time do their check in a child process and
 * report through its exit code. The last group leaves the tables and asks the settings about
 * connected repository instances.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexPLMPrivateCertifServices.h>
#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexExitCallbacksTesting.h>
#include <qex/QexPLMAdapterTesting.h>

// The test harness's door to the private settings.
class HavrelToolboxEnvPrivateHarness {
public:
    static void PutClientStack(const QexUnicodeString& label, const QexUnicodeString& stack) {
        HavrelToolboxEnvPrivate::modify().ClientStacksByTypeName[label] = stack;
    }
    static void Reset() { HavrelToolboxEnvPrivate::modify().reset(); }
};

namespace {

// Settings are read once per process: every case gives its environment before the first read (ctest
// runs each case in a process of its own; a case that finds the environment read already is skipped).
using Env = std::vector<std::pair<const char*, const char*>>; // a null value: the variable is absent

// A plain function pointer, so the lambdas stored in the tables must capture nothing.
template <class Settings> using Reader = std::string (*)(const Settings&);

// One row for one member. The name labels the case and finds the row again during the check. The
// variable differs from the name where several members come from one variable, as
// HasLoadListOfMetadatas does from PLM1_LOAD_LIST_OF_METADATAS. Reading every member as text lets
// rows of different types share a table.
template <class Settings> struct Member {
    const char* name;
    const char* variable;
    Reader<Settings> read;
    const char* absent;  // the value with the variable absent
    const char* present; // the value with the variable set to "x"
};

// The Show overload is picked from the type of the member, so a member of a new type may need an
// overload of its own.
#define READ(Settings, m) [](const Settings& e) { return Show(e.m); }

std::string Show(bool b) {
    return b ? "1" : "0";
}
// Without this overload an unsigned int would convert equally well to bool and to int, and the
// call would be ambiguous.
std::string Show(unsigned int bit) {
    return std::to_string(bit);
}
std::string Show(int i) {
    return std::to_string(i);
}
std::string Show(const QexUnicodeString& s) {
    return s.str();
}
std::string Show(const QexString& s) {
    return s.str();
}
std::string Show(const QexUloKeyString& k) {
    return k.GetText().str();
}
// Joins the entries with a bar, so three packages read Pkg1|Pkg2|Pkg3. An empty list gives an
// empty text.
std::string Show(const QexListValQexUnicodeString& list) {
    std::string out;
    for (const QexUnicodeString& s : list)
        out += (out.empty() ? "" : "|") + s.str();
    return out;
}

using E = HavrelToolboxEnv;
// The direction of a flag cannot be told from its name: with the variable present, PLM_VARIANTIMPL
// goes from 0 to 1 but PLM_ASYNCEXPAND_WITH_SPDC goes from 1 to 0. The first row has a second
// role, as GiveEnvironment uses its variable to find out whether the settings were read already. A
// variable that is read only when another one is set must therefore not come first.
const Member<E> kPublic[] = {
    {"PLM_REMOVE_OWNER_INSTOF_ON_INST", "PLM_REMOVE_OWNER_INSTOF_ON_INST",
     READ(E, PLM_REMOVE_OWNER_INSTOF_ON_INST), "0", "1"},
    {"KIP_YKW_OUT", "KIP_YKW_OUT", READ(E, KIP_YKW_OUT), "", "x"},
    {"KIP_YKW_SLASH", "KIP_YKW_SLASH", READ(E, KIP_YKW_SLASH), "", "x"},
    {"PLM_ACTIVE_PERFO_TIME_AND_SET_REPO", "PLM_ACTIVE_PERFO_TIME_AND_SET_REPO",
     READ(E, PLM_ACTIVE_PERFO_TIME_AND_SET_REPO), "", "x"},
    {"PLM_ACTIVE_PERFO_TIME", "PLM_ACTIVE_PERFO_TIME", READ(E, PLM_ACTIVE_PERFO_TIME), "0", "1"},
    {"PLM1_LOAD_LIST_OF_METADATAS", "PLM1_LOAD_LIST_OF_METADATAS", READ(E, PLM1_LOAD_LIST_OF_METADATAS), "",
     "x"},
    {"HasLoadListOfMetadatas", "PLM1_LOAD_LIST_OF_METADATAS", READ(E, HasLoadListOfMetadatas), "0", "1"},
    {"NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES", "NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES",
     READ(E, NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES), "1", "0"},
    {"NO_CENTRALDICTIONARY_STAGE_1", "NO_CENTRALDICTIONARY_STAGE_1", READ(E, NO_CENTRALDICTIONARY_STAGE_1),
     "0", "1"},
    {"KIP_YKW_IN", "KIP_YKW_IN", READ(E, KIP_YKW_IN), "0", "1"},
    {"NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND",
     "NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND",
     READ(E, NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND), "1", "0"},
    {"PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP", "PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP",
     READ(E, PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP), "", "x"},
    {"PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP", "PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP",
     READ(E, PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP), "", "x"},
    {"NOPLM_GETGENERICCLASSFROMTYPEID", "NOPLM_GETGENERICCLASSFROMTYPEID",
     READ(E, NOPLM_GETGENERICCLASSFROMTYPEID), "1", "0"},
    {"NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED", "NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED",
     READ(E, NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED), "1", "0"},
    {"PLM_SPLIT_QUERY_TRACE", "PLM_SPLIT_QUERY_TRACE", READ(E, PLM_SPLIT_QUERY_TRACE), "0", "1"},
    {"NO_PLM_SPLIT_QUERY", "NO_PLM_SPLIT_QUERY", READ(E, NO_PLM_SPLIT_QUERY), "1", "0"},
    {"NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS", "NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS",
     READ(E, NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS), "1", "0"},
    {"NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE", "NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE",
     READ(E, NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE), "1", "0"},
    {"PLM_ASYNCEXPAND_WITH_SPDC", "PLM_ASYNCEXPAND_WITH_SPDC", READ(E, PLM_ASYNCEXPAND_WITH_SPDC), "1", "0"},
    {"NO_PLM_NLS_ON_RANGE", "NO_PLM_NLS_ON_RANGE", READ(E, NO_PLM_NLS_ON_RANGE), "1", "0"},
    // Without KIP_YKW_IN this one stays false whatever its own variable says.
    {"NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES", "NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES",
     READ(E, NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES), "0", "0"},
    {"PLM_FIX_RangeWithoutDefaultValue", "PLM_FIX_RangeWithoutDefaultValue",
     READ(E, PLM_FIX_RangeWithoutDefaultValue), "0", "1"},
    {"PLM_DETECT_LEAK_ON_PLMTYPE", "PLM_DETECT_LEAK_ON_PLMTYPE", READ(E, PLM_DETECT_LEAK_ON_PLMTYPE), "0",
     "1"},
    {"DetectLeakOnTypeName", "PLM_DETECT_LEAK_ON_PLMTYPE", READ(E, DetectLeakOnTypeName), "", "x"},
    {"PLM_ACCEPT_ADD_PATH_DATA_ON_SR", "PLM_ACCEPT_ADD_PATH_DATA_ON_SR",
     READ(E, PLM_ACCEPT_ADD_PATH_DATA_ON_SR), "0", "1"},
    {"NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS", "NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS",
     READ(E, NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS), "1", "0"},
    {"PLMX_LASTPIDAndRole", "PLMX_LASTPIDAndRole", READ(E, PLMX_LASTPIDAndRole), "0", "1"},
    {"NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION", "NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION",
     READ(E, NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION), "1", "0"},
    {"PLM_VARIANTIMPL", "PLM_VARIANTIMPL", READ(E, PLM_VARIANTIMPL), "0", "1"},
    {"PLM_VARIANTIMPL_FULLYFINISHED", "PLM_VARIANTIMPL_FULLYFINISHED", READ(E, PLM_VARIANTIMPL_FULLYFINISHED),
     "0", "1"},
    {"DEACTIVATE_EXPAND_ON_INDEX", "DEACTIVATE_EXPAND_ON_INDEX", READ(E, DEACTIVATE_EXPAND_ON_INDEX), "1",
     "0"},
    {"FT_XZUQ_MAX_OPERATORS", "FT_XZUQ_MAX_OPERATORS", READ(E, FT_XZUQ_MAX_OPERATORS), "500", "0"},
    {"YKW_LOG_NAME", "YKW_LOG_NAME", READ(E, YKW_LOG_NAME), "", "x"},
    {"KipYkwInValue", "KIP_YKW_IN", READ(E, KipYkwInValue), "", "x"},
    {"NOPLM_CLIENT_INFO_FOR_MONITORING", "NOPLM_CLIENT_INFO_FOR_MONITORING",
     READ(E, NOPLM_CLIENT_INFO_FOR_MONITORING), "1", "0"},
    // Without KIP_YKW_TMP this one stays false.
    {"PLM_YKW_TSTQexPLMWMBadQuery", "PLM_YKW_TSTQexPLMWMBadQuery", READ(E, PLM_YKW_TSTQexPLMWMBadQuery), "0",
     "0"},
    {"NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST", "NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST",
     READ(E, NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST), "1", "0"},
    {"PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE",
     "PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE",
     READ(E, PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE), "0", "1"},
    {"NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID", "NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID",
     READ(E, NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID), "1", "0"},
    {"PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME", "PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME",
     READ(E, PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME), "", "x"},
    {"PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE", "PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE",
     READ(E, PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE), "0", "1"},
    {"NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID", "NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID",
     READ(E, NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID), "1", "0"},
    {"PLM_FORGET_OPERATOR_NULL_NOT_NULL", "PLM_FORGET_OPERATOR_NULL_NOT_NULL",
     READ(E, PLM_FORGET_OPERATOR_NULL_NOT_NULL), "0", "1"},
    {"NOPLM_SIDL_ACTIVATED_WITH_NLV", "NOPLM_SIDL_ACTIVATED_WITH_NLV", READ(E, NOPLM_SIDL_ACTIVATED_WITH_NLV),
     "1", "0"},
    {"NOPLM_ISCOMPOSEE_ON_DEFAULTMASK", "NOPLM_ISCOMPOSEE_ON_DEFAULTMASK",
     READ(E, NOPLM_ISCOMPOSEE_ON_DEFAULTMASK), "1", "0"},
};

using P = HavrelToolboxEnvPrivate;
// PlayerApplicationName is listed under NOPLMX_NOMASKBUILD with the same text in both columns,
// which checks that this variable does not affect it. As in the public table, the variable of the
// first row serves as the probe for an earlier reading.
const Member<P> kPrivate[] = {
    {"QexPLMxTstCAPTURE", "QexPLMxTstCAPTURE", READ(P, QexPLMxTstCAPTURE), "0", "1"},
    {"QexPLMxTstCaptureValue", "QexPLMxTstCAPTURE", READ(P, QexPLMxTstCaptureValue), "", "x"},
    {"NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE", "NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE",
     READ(P, NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE), "1", "0"},
    {"NOPLM_ENUM_VAL_CHECKED_AT_CREATE", "NOPLM_ENUM_VAL_CHECKED_AT_CREATE",
     READ(P, NOPLM_ENUM_VAL_CHECKED_AT_CREATE), "1", "0"},
    {"NOPLM_ENUM_VAL_CHECKED_AT_UPDATE", "NOPLM_ENUM_VAL_CHECKED_AT_UPDATE",
     READ(P, NOPLM_ENUM_VAL_CHECKED_AT_UPDATE), "1", "0"},
    {"PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED", "PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED",
     READ(P, PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED), "0", "1"},
    {"PLM_DECLARE_CESDETAIL_AS_CES_ROLE", "PLM_DECLARE_CESDETAIL_AS_CES_ROLE",
     READ(P, PLM_DECLARE_CESDETAIL_AS_CES_ROLE), "0", "1"},
    {"PLM_SD_ON_PLMCoreReference", "PLM_SD_ON_PLMCoreReference", READ(P, PLM_SD_ON_PLMCoreReference), "0",
     "1"},
    {"DicoTracesForTypeName", "DicoTracesForTypeName", READ(P, DicoTracesForTypeName), "", "x"},
    {"DicoTracesForMask", "DicoTracesForMask", READ(P, DicoTracesForMask), "", "x"},
    {"NOPLMX_NOMASKBUILD", "NOPLMX_NOMASKBUILD", READ(P, NOPLMX_NOMASKBUILD), "1", "0"},
    {"PlayerApplicationName", "NOPLMX_NOMASKBUILD", READ(P, PlayerApplicationName), "QexWendrixPlayer",
     "QexWendrixPlayer"},
};

// KIP_YKW_TMP is read while the library loads, before any test code: the stand-in's override cannot
// give it. The cases that depend on it run in a process started anew with the real environment set.
constexpr const char kAtLoad[] = "KIP_YKW_TMP";

// Every variable either object reads, absent unless the case gives it. False when the settings were
// built earlier in this process (the binary run whole rather than case by case); any other refused
// override would leave the case testing nothing, so it fails.
template <class Settings, std::size_t N>
bool GiveEnvironment(const Member<Settings> (&members)[N], const Env& env) {
    // One variable stands for all: once the first row's variable was read, the object is taken as
    // built and overrides would come too late.
    if (QexEnvOverride::WasRead(members[0].variable))
        return false;
    // Everything is unset before the case's own values go in, so that nothing from the surrounding
    // environment shows through. The other order would wipe out what the case gives. A variable
    // shared by two rows is unset twice, and both calls have to succeed.
    for (const auto& m : members)
        EXPECT_TRUE(QexEnvOverride::Unset(m.variable)) << m.variable;
    for (const auto& [name, value] : env) {
        // The string_view makes this a comparison of characters; comparing the two pointers would
        // compare addresses. KIP_YKW_TMP is passed over without a failure because PublicSettings
        // puts it into the real environment itself.
        if (std::string_view(name) != kAtLoad) {
            EXPECT_TRUE(QexEnvOverride::Set(name, value)) << name;
        }
    }
    return true;
}

// The environment holds bare pointers, so its texts must outlive the case, as string literals do.
// The expected text is a std::string because one of the values is computed from INT_MAX.
struct Case {
    const char* member;
    Env env;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.member;
}

std::vector<Case> PublicCases() {
    std::vector<Case> cases;
    // A row with the same text in both columns still gives two cases: together they show that its
    // variable alone changes nothing.
    for (const auto& m : kPublic) {
        cases.push_back({m.name, {}, m.absent});
        cases.push_back({m.name, {{m.variable, "x"}}, m.present});
    }
    // What the value x cannot show. Numbers skip leading blanks, stop at the first character that
    // does not fit and are capped: "  -12abc" gives -12, "abc750" gives 0 and 99999999999 gives
    // INT_MAX. A list ends at its first empty entry, so "Pkg1,,Pkg2" keeps Pkg1 only and ",Pkg1"
    // keeps nothing, which also turns HasLoadListOfMetadatas to 0. Double quotes are dropped from
    // the class names. Flags go by presence and not by value: PLM_VARIANTIMPL set to 0 still reads
    // 1.
    const std::vector<Case> parsed = {
        {"FT_XZUQ_MAX_OPERATORS", {{"FT_XZUQ_MAX_OPERATORS", "750"}}, "750"},
        {"FT_XZUQ_MAX_OPERATORS", {{"FT_XZUQ_MAX_OPERATORS", "  -12abc"}}, "-12"},
        {"FT_XZUQ_MAX_OPERATORS", {{"FT_XZUQ_MAX_OPERATORS", "abc750"}}, "0"},
        {"FT_XZUQ_MAX_OPERATORS", {{"FT_XZUQ_MAX_OPERATORS", ""}}, "0"},
        {"FT_XZUQ_MAX_OPERATORS", {{"FT_XZUQ_MAX_OPERATORS", "99999999999"}}, std::to_string(INT_MAX)},
        {"PLM1_LOAD_LIST_OF_METADATAS",
         {{"PLM1_LOAD_LIST_OF_METADATAS", "Pkg1,Pkg2,Pkg3"}},
         "Pkg1|Pkg2|Pkg3"},
        {"PLM1_LOAD_LIST_OF_METADATAS", {{"PLM1_LOAD_LIST_OF_METADATAS", "Pkg1,,Pkg2"}}, "Pkg1"},
        {"PLM1_LOAD_LIST_OF_METADATAS", {{"PLM1_LOAD_LIST_OF_METADATAS", ",Pkg1"}}, ""},
        {"HasLoadListOfMetadatas", {{"PLM1_LOAD_LIST_OF_METADATAS", ",Pkg1"}}, "0"},
        {"HasLoadListOfMetadatas", {{"PLM1_LOAD_LIST_OF_METADATAS", ""}}, "0"},
        {"PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP",
         {{"PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP", "\"Part\"\"X\""}},
         "PartX"},
        {"PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP",
         {{"PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP", "\"Rel\""}},
         "Rel"},
        {"PLM_VARIANTIMPL", {{"PLM_VARIANTIMPL", "0"}}, "1"},
        {"PLM_VARIANTIMPL_FULLYFINISHED", {{"PLM_VARIANTIMPL_FULLYFINISHED", ""}}, "1"},
        {"KIP_YKW_IN", {{"KIP_YKW_IN", ""}}, "1"},
        {"NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES", {{"KIP_YKW_IN", "1"}}, "1"},
        {"NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES",
         {{"KIP_YKW_IN", "1"}, {"NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES", "1"}},
         "0"},
        {"PLM_YKW_TSTQexPLMWMBadQuery", {{"KIP_YKW_TMP", "d"}, {"PLM_YKW_TSTQexPLMWMBadQuery", ""}}, "1"},
        {"PLM_YKW_TSTQexPLMWMBadQuery", {{"KIP_YKW_TMP", "d"}}, "0"},
        {"DetectLeakOnTypeName", {{"PLM_DETECT_LEAK_ON_PLMTYPE", "VPMReference"}}, "VPMReference"},
    };
    cases.insert(cases.end(), parsed.begin(), parsed.end());
    return cases;
}

// Runs either in the test process or in the child. GTEST_SKIP returns from this function only, so
// a caller that cares about a skip has to ask IsSkipped afterwards.
void CheckPublic(const Case& c) {
    if (!GiveEnvironment(kPublic, c.env))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // This call makes the first reading, which is why it has to follow GiveEnvironment.
    const HavrelToolboxEnv& settings = HavrelToolboxEnv::s();
    // Only a row whose name equals the case's member is compared, so hand-written cases must spell
    // the member exactly as the table does.
    for (const auto& m : kPublic)
        if (std::string(m.name) == c.member) {
            EXPECT_EQ(m.read(settings), c.expected);
        }
}

// Gives null both when the case does not mention KIP_YKW_TMP and when it lists it with a null
// value; the two mean the same, absent.
const char* AtLoadValue(const Env& env) {
    for (const auto& [name, value] : env)
        if (std::string_view(name) == kAtLoad)
            return value;
    return nullptr;
}

class PublicSettings : public testing::TestWithParam<Case> {};

// Most of the work here is for cases that depend on KIP_YKW_TMP: the real environment is changed,
// a child does the check, and the environment is put back. The others are checked directly and
// return early.
TEST_P(PublicSettings, MemberHoldsWhatItsVariableSays) {
    const Case& c = GetParam();
    // Cases of PLM_YKW_TSTQexPLMWMBadQuery go to a child even when they do not give KIP_YKW_TMP,
    // because a value inherited from the shell would already have been seen by this process and
    // must be gone before the library loads.
    if (c.member != std::string_view("PLM_YKW_TSTQexPLMWMBadQuery") && !AtLoadValue(c.env)) {
        CheckPublic(c);
        return;
    }
    const char* before = std::getenv(kAtLoad);
    // The text is copied because setenv may invalidate the pointer that getenv returned. The
    // optional keeps a variable that was absent apart from one that was set but empty.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    if (const char* value = AtLoadValue(c.env))
        setenv(kAtLoad, value, 1);
    else
        unsetenv(kAtLoad);
    // In this style the child starts the test binary again and runs this test up to the
    // EXPECT_EXIT, so the library loads with the changed variable. The fast style would only fork,
    // with the library and its first reading already in memory.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failures recorded in the child do not reach the parent, so they are turned into an exit
    // code. A skip also exits with 1, since it would mean that nothing was compared. _Exit leaves
    // at once, without exit handlers or static destructors.
    EXPECT_EXIT(
        {
            CheckPublic(c);
            std::_Exit(testing::Test::HasFailure() || testing::Test::IsSkipped() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    // Later cases in the same process find the variable as it was. An empty value is set back as
    // empty and not removed.
    if (saved)
        setenv(kAtLoad, saved->c_str(), 1);
    else
        unsetenv(kAtLoad);
}

INSTANTIATE_TEST_SUITE_P(Variables, PublicSettings, testing::ValuesIn(PublicCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Several cases share a member, so the index goes in front to keep
                             // the names unique: the first row gives
                             // 0_PLM_REMOVE_OWNER_INSTOF_ON_INST and
                             // 1_PLM_REMOVE_OWNER_INSTOF_ON_INST.
                             return std::to_string(info.index) + "_" + info.param.member;
                         });

TEST(HavrelToolboxEnv, IsOneObjectThatKeepsItsFirstReading) {
    if (!GiveEnvironment(kPublic, {{"YKW_LOG_NAME", "first"}}))
        GTEST_SKIP() << "the settings were read earlier in this process";
    const HavrelToolboxEnv& settings = HavrelToolboxEnv::s();
    EXPECT_EQ(&HavrelToolboxEnv::env(), &settings);
    EXPECT_EQ(settings.YKW_LOG_NAME, "first");
    // reset() is called on a copy, which leaves the shared object alone. It must not empty the
    // settings: the log name is still first, and the operator limit still 500, its value when the
    // variable is absent.
    HavrelToolboxEnv copy = settings;
    copy.reset();
    EXPECT_EQ(copy.YKW_LOG_NAME, "first");
    EXPECT_EQ(copy.FT_XZUQ_MAX_OPERATORS, 500);
}

// Two members look at their own variable only when another one, the gate, is set.
// NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES is 0 without KIP_YKW_IN; with it, it is 1 while
// its own variable is absent and 0 once that is present. KIP_YKW_TMP is the gate of
// PLM_YKW_TSTQexPLMWMBadQuery.
TEST(HavrelToolboxEnv, GatedVariablesAreNotReadWithoutTheirGate) {
    // An override cannot take this variable away any more, so a run that has it set fails here
    // instead of giving a misleading answer below.
    ASSERT_EQ(QexGetEnv(kAtLoad), nullptr) << "the case needs KIP_YKW_TMP absent";
    if (!GiveEnvironment(kPublic, {}))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // Called only to trigger the reading; without it the two checks below would hold whatever the
    // settings do.
    HavrelToolboxEnv::s();
    EXPECT_FALSE(QexEnvOverride::WasRead("NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES"));
    EXPECT_FALSE(QexEnvOverride::WasRead("PLM_YKW_TSTQexPLMWMBadQuery"));
}

TEST(HavrelToolboxEnv, RuntimeResourcePathIsTheCollectionsResourcePath) {
    if (!GiveEnvironment(kPublic, {}))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // This variable is in neither table, so GiveEnvironment does not touch it. It has to be set
    // before the call to s() below. The text comes back whole, with its colon.
    ASSERT_TRUE(QexEnvOverride::Set("QEX_RESOURCE_PATH", "/opt/res:/usr/share/res"));
    EXPECT_EQ(HavrelToolboxEnv::s().RuntimeResourcePath, "/opt/res:/usr/share/res");
}

std::vector<Case> PrivateCases() {
    std::vector<Case> cases;
    for (const auto& m : kPrivate) {
        cases.push_back({m.name, {}, m.absent});
        cases.push_back({m.name, {{m.variable, "x"}}, m.present});
    }
    return cases;
}

class PrivateSettings : public testing::TestWithParam<Case> {};

// No row of the private table uses KIP_YKW_TMP, so each check can run in this process, without a
// child.
TEST_P(PrivateSettings, MemberHoldsWhatItsVariableSays) {
    const Case& c = GetParam();
    if (!GiveEnvironment(kPrivate, c.env))
        GTEST_SKIP() << "the settings were read earlier in this process";
    const HavrelToolboxEnvPrivate& settings = HavrelToolboxEnvPrivate::s();
    for (const auto& m : kPrivate)
        if (std::string(m.name) == c.member) {
            EXPECT_EQ(m.read(settings), c.expected);
        }
}

INSTANTIATE_TEST_SUITE_P(Variables, PrivateSettings, testing::ValuesIn(PrivateCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index) + "_" + info.param.member;
                         });

TEST(HavrelToolboxEnvPrivate, ClientStacksComeFromTheHarnessAndSurviveReset) {
    // Has to come before the harness puts its entry in, as nothing in this test takes that entry
    // out again.
    EXPECT_TRUE(HavrelToolboxEnvPrivate::s().ClientStacksByTypeName.empty());
    HavrelToolboxEnvPrivateHarness::PutClientStack("result", "stack text");
    // Unlike a fresh object, the reset one keeps the stack stored just before.
    HavrelToolboxEnvPrivateHarness::Reset();
    const auto& stacks = HavrelToolboxEnvPrivate::s().ClientStacksByTypeName;
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks.at("result"), "stack text");
}

// The name becomes part of the test's name, so it has to be unique and free of blanks and
// punctuation.
struct ChangeLogCase {
    const char* name;
    std::vector<QexPLMAdapterTesting::Connection> instances;
    unsigned char expected;
};

void PrintTo(const ChangeLogCase& c, std::ostream* os) {
    *os << c.name;
}

// A null changeLog gives an instance that lacks this one parameter. WithoutParameters covers the
// other case, where the instance says it has no parameters at all.
QexPLMAdapterTesting::Connection Instance(const char* repository, const char* changeLog,
                                          bool connected = true) {
    QexPLMAdapterTesting::Connection c;
    c.repository = repository;
    c.connected = connected;
    if (changeLog)
        c.parameters = {{"ChangeLogOnFlatTable", changeLog}};
    return c;
}

class ChangeLogOnFlatTable : public testing::TestWithParam<ChangeLogCase> {
protected:
    void SetUp() override {
        QexExitCallbacksTesting::SetAutomaticRun(false);
        QexPLMAdapterTesting::Reset();
    }
    // The clean-up call goes first, while the instances of the case are still registered; Reset
    // then drops them.
    void TearDown() override {
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        QexPLMAdapterTesting::Reset();
    }
};

// The answer is 1 when exactly one PLM1 instance is connected and its parameter reads exactly
// True, and 0 otherwise.
TEST_P(ChangeLogOnFlatTable, AsksTheOnlyConnectedPLM1Instance) {
    std::vector<int> numbers;
    for (const auto& instance : GetParam().instances)
        numbers.push_back(QexPLMAdapterTesting::AddInstance(instance));
    EXPECT_EQ(HavrelToolboxEnv::s().IsChangeLogOnFlatTableOn(), GetParam().expected);
    // Asking may take references on the instances, but each must be given back whatever the answer
    // was, including when the question ends early with 0.
    for (int n : numbers)
        EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(n), 0u) << n;
}

// The parameter still says True, so the expected 0 can only come from hasParameters being false.
QexPLMAdapterTesting::Connection WithoutParameters() {
    QexPLMAdapterTesting::Connection c = Instance("PLM1", "True");
    c.hasParameters = false;
    return c;
}

// TwoInstances gives 0 although both say True, since there is no single instance to ask. A
// disconnected instance, or one of another repository, does not count towards that number, so
// OnlyOneConnected and OtherRepositoryIgnored give 1.
INSTANTIATE_TEST_SUITE_P(
    Connections, ChangeLogOnFlatTable,
    testing::Values(
        ChangeLogCase{"On", {Instance("PLM1", "True")}, 1},
        ChangeLogCase{"LowerCase", {Instance("PLM1", "true")}, 0},
        ChangeLogCase{"TwoInstances", {Instance("PLM1", "True"), Instance("PLM1", "True")}, 0},
        ChangeLogCase{"OtherRepositoryIgnored", {Instance("JUX", "False"), Instance("PLM1", "True")}, 1},
        ChangeLogCase{"OnlyOneConnected", {Instance("PLM1", "True"), Instance("PLM1", "True", false)}, 1},
        ChangeLogCase{"NoParameter", {Instance("PLM1", nullptr)}, 0},
        ChangeLogCase{"NoParameters", {WithoutParameters()}, 0}, ChangeLogCase{"NoInstance", {}, 0}),
    [](const testing::TestParamInfo<ChangeLogCase>& info) { return info.param.name; });

} // namespace
