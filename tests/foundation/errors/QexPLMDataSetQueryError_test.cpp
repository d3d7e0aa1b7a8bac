/*
 * Exercises QexPLMDataSetQueryError from outside: its texts, parameter lists, severity, associated
 * components, metaclass, leak counters and interface bindings. Cases build an error with Make,
 * change it through its setters and compare the HRESULT and what the getters give back. Adding a
 * diagnostic parameter can also post it to the error log, depending on an environment key and on
 * whether XML traces are on, so cases that add parameters hold a QexTraceCapture while they do it.
 * The posting cases at the end set the key before adding the first parameter and skip themselves
 * when it is too late.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include <havrel/QexIPLMErrorAssociatedComponents.h>
#include <havrel/QexPLMDataSetQueryError.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexMetaClass.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloMlkTracker.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

namespace {

using Error = QexUloSR<QexPLMDataSetQueryError>;

// Shows which optional members are present.
class Probe : public QexPLMDataSetQueryError {
public:
    using QexPLMDataSetQueryError::QexPLMDataSetQueryError;
    // Reads the inherited member itself, so an absent text can be told from one that is present
    // but empty.
    bool HasDiagnostic() const { return _Diagnostic.has_value(); }
    bool HasRequest() const { return _Request.has_value(); }
    bool HasAdvice() const { return _Advice.has_value(); }
    bool HasCatalog() const { return _Catalog.has_value(); }
    // One surviving list is enough for true, so a false result proves that all three are gone.
    bool HasAnyParams() const { return _RequestParams || _DiagnosticParams || _AdviceParams; }
};

// Attach takes over the reference the new object starts with, so the handle's last Release
// destroys it. T has a default, so a plain Make() yields an Error; Make<Probe>() is for cases that
// look at the members.
template <class T = QexPLMDataSetQueryError, class... A> QexUloSR<T> Make(A&&... args) {
    QexUloSR<T> p;
    p.Attach(new T(std::forward<A>(args)...));
    return p;
}

QexPLMID NewId() {
    // GoogleTest's ASSERT macros need a void function, hence EXPECT here: a failed generation is
    // recorded, and the function still returns an identifier made from simple.
    QexPLMID_Simple simple;
    EXPECT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(
                  QexPLMRepositoryName("PLM1"), 1, QexPLMTypeId(QexPLMTypeId_ClassifClass, "Part"),
                  QexPLMID_Any(QexUuid()), QexPLMID_Any(), QexPLMID_Any(), simple),
              S_OK);
    return QexPLMID(simple);
}

struct AppendCase {
    std::optional<std::string> existing; // a first diagnostic parameter, or no list at all
    // One-based position passed to AppendDiagnosticParam. Values outside the list, zero and
    // negatives included, are legal input.
    int index;
    QexListValQexUnicodeString expected;
};

// GoogleTest finds this overload by argument type and uses it to name the parameter in its output,
// instead of dumping the struct's bytes. Index 1 occurs in two rows, so the printed number alone
// does not tell those two apart.
void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.index;
}

class AppendDiagnostic : public testing::TestWithParam<AppendCase> {};

TEST_P(AppendDiagnostic, ExtendsTheIndexedParameterOrAddsOne) {
    // Declared before the parameters are added and alive until the end, because adding one may
    // trace and post. The argument false keeps XML traces off; with them on, the text would be
    // posted even without a key.
    QexTraceCapture quiet(false);
    const Error e = Make();
    if (GetParam().existing) {
        // This string is gone before the list is read back, so the comparison below also relies on
        // the error holding its own copy.
        const QexUnicodeString first(*GetParam().existing);
        e->AddDiagnosticParam(&first);
    }
    EXPECT_EQ(e->AppendDiagnosticParam(GetParam().index, "b"), S_OK);
    EXPECT_EQ(e->GetDiagnosticNLSParams(), GetParam().expected);
}

// With the list {"a"}, index 1 names the existing entry and the text joins it after a line feed:
// "a\nb". Index 2 is one past the end, 3 lies further out, 0 and -4 lie below the first; each adds
// one entry and leaves no gap, so 3 gives two entries, not three. With no list, index 1 has
// nothing to extend and the list is created as {"b"}.
INSTANTIATE_TEST_SUITE_P(Indices, AppendDiagnostic,
                         testing::Values(AppendCase{"a", 1, {"a\nb"}}, AppendCase{"a", 3, {"a", "b"}},
                                         AppendCase{"a", 2, {"a", "b"}}, AppendCase{"a", 0, {"a", "b"}},
                                         AppendCase{"a", -4, {"a", "b"}},
                                         AppendCase{std::nullopt, 1, {"b"}}));

TEST(QexPLMDataSetQueryError, ParametersGrowOneByOneAndNullTextsAreIgnored) {
    QexTraceCapture quiet(false);
    const Error e = Make();
    const QexUnicodeString r1("r1"), r2("r2"), a1("a1");
    EXPECT_EQ(e->AddRequestParam(&r1), S_OK);
    // Null sits between two real texts: it reports success yet leaves no empty entry between "r1"
    // and "r2".
    EXPECT_EQ(e->AddRequestParam(nullptr), S_OK);
    EXPECT_EQ(e->AddRequestParam(&r2), S_OK);
    EXPECT_EQ(e->AddAdviceParam(&a1), S_OK);
    EXPECT_EQ(e->AddDiagnosticParam(nullptr), S_OK);
    EXPECT_EQ(e->GetRequestNLSParams(), (QexListValQexUnicodeString{"r1", "r2"}));
    EXPECT_EQ(e->GetAdviceNLSParams(), (QexListValQexUnicodeString{"a1"}));
    // With no diagnostic parameter stored, this overload does not write to the caller's list. The
    // pre-filled entry would vanish if it were cleared, so callers must not count on getting an
    // empty list back. GetAssociatedComponents differs: it empties its argument.
    QexListValQexUnicodeString diagnostics{"untouched"};
    e->GetDiagnosticNLSParams(&diagnostics);
    EXPECT_EQ(diagnostics, (QexListValQexUnicodeString{"untouched"}));
}

TEST(QexPLMDataSetQueryError, TextsAreSetOnce) {
    using Setter = HRESULT (QexPLMDataSetQueryError::*)(const QexUnicodeString&);
    using PointerSetter = HRESULT (QexPLMDataSetQueryError::*)(const QexUnicodeString*);
    using Getter = QexUnicodeString (QexExtIPLMError::*)();
    const struct {
        Setter set;
        PointerSetter setPointer;
        Getter get;
    } texts[] = {{&QexPLMDataSetQueryError::SetRequest, &QexPLMDataSetQueryError::SetRequest,
                  &QexExtIPLMError::GetRequest},
                 {&QexPLMDataSetQueryError::SetDiagnostic, &QexPLMDataSetQueryError::SetDiagnostic,
                  &QexExtIPLMError::GetDiagnostic},
                 {&QexPLMDataSetQueryError::SetAdvice, &QexPLMDataSetQueryError::SetAdvice,
                  &QexExtIPLMError::GetAdvice}};
    for (const auto& t : texts) {
        const Error e = Make();
        // Null goes first on purpose: if it counted as setting the text, the "first" call after it
        // would return E_FAIL. The outer parentheses are needed because a call binds tighter than
        // the .* operator.
        EXPECT_EQ(((*e).*t.setPointer)(nullptr), S_OK);
        EXPECT_EQ(((*e).*t.set)("first"), S_OK);
        EXPECT_EQ(((*e).*t.set)("second"), E_FAIL);
        const QexUnicodeString third("third");
        // Both overloads share the one-time rule, so a text set by reference also blocks the
        // pointer version, and the stored "first" survives both refusals.
        EXPECT_EQ(((*e).*t.setPointer)(&third), E_FAIL);
        EXPECT_EQ(((*e).*t.get)(), "first");
    }
}

TEST(QexPLMDataSetQueryError, NewErrorCodeClearsTextsAndParametersOnly) {
    QexTraceCapture quiet(false);
    // Starts with code, catalog, texts, parameters and a component all filled in, so whatever is
    // missing afterwards was removed by SetErrorCode.
    const auto e = Make<Probe>(QexPLMSeverity_Limited, QexString("E1"), QexString("Cat"));
    const QexUnicodeString p("p");
    e->SetDiagnostic("d");
    e->SetRequest("r");
    e->SetAdvice("a");
    e->AddDiagnosticParam(&p);
    e->AddRequestParam(&p);
    e->AddAssociatedComponent(NewId());

    const QexString code("E2");
    // A null catalog beside a real code does not mean "keep the old one": the key becomes "E2" and
    // "Cat" is dropped.
    EXPECT_EQ(e->SetErrorCode(&code, nullptr), S_OK);
    EXPECT_EQ(e->GetErrorKey(), "E2");
    EXPECT_FALSE(e->HasCatalog());
    EXPECT_FALSE(e->HasDiagnostic());
    EXPECT_FALSE(e->HasRequest());
    EXPECT_FALSE(e->HasAdvice());
    EXPECT_FALSE(e->HasAnyParams());
    // Severity and components do not depend on the code and stay as they were.
    EXPECT_EQ(e->GetSeverity(), QexPLMSeverity_Limited);
    EXPECT_EQ(e->HasAssociatedComponents(), 1);
    // Clearing also restarts the one-time rule: "d" was set earlier, yet a new diagnostic is
    // accepted.
    EXPECT_EQ(e->SetDiagnostic("again"), S_OK);

    // Without a code or a catalog nothing is cleared.
    const auto fresh = Make<Probe>();
    fresh->SetDiagnostic("kept");
    EXPECT_EQ(fresh->SetErrorCode(nullptr, nullptr), S_OK);
    EXPECT_TRUE(fresh->HasDiagnostic());
}

// The severity an error is built with, the one passed to IncreaseSeverityLevelIfNeeded, and the
// one expected afterwards.
struct SeverityStep {
    QexPLMSeverity from, given, to;
};

// Prints the starting and the given severity, a pair that is unique among the rows and so
// identifies a failing one.
void PrintTo(const SeverityStep& c, std::ostream* os) {
    *os << c.from << "+" << c.given;
}

class IncreaseSeverity : public testing::TestWithParam<SeverityStep> {};

TEST_P(IncreaseSeverity, OnlyWarningAndLimitedBecomeFatal) {
    const Error e = Make(GetParam().from, QexString("E"), QexString("C"));
    e->IncreaseSeverityLevelIfNeeded(GetParam().given);
    EXPECT_EQ(e->GetSeverity(), GetParam().to);
}

// The rule is not "take the higher of the two". Warning and Limited rise when Fatal is given, but
// Warning given Limited stays Warning. Undefined stays Undefined even when Fatal is given, and
// Fatal is not lowered by Warning.
INSTANTIATE_TEST_SUITE_P(
    Steps, IncreaseSeverity,
    testing::Values(SeverityStep{QexPLMSeverity_Undefined, QexPLMSeverity_Fatal, QexPLMSeverity_Undefined},
                    SeverityStep{QexPLMSeverity_Warning, QexPLMSeverity_Fatal, QexPLMSeverity_Fatal},
                    SeverityStep{QexPLMSeverity_Limited, QexPLMSeverity_Fatal, QexPLMSeverity_Fatal},
                    SeverityStep{QexPLMSeverity_Warning, QexPLMSeverity_Limited, QexPLMSeverity_Warning},
                    SeverityStep{QexPLMSeverity_Fatal, QexPLMSeverity_Warning, QexPLMSeverity_Fatal}));

TEST(QexPLMDataSetQueryError, SeverityAndCodeAsTexts) {
    QexCheckCapture checks;
    const Error undefined = Make();
    QexUnicodeString text;
    EXPECT_EQ(undefined->GetSeverityCUS(text), E_FAIL);
    // The text is filled in although the call returned E_FAIL, so the result code must be looked
    // at as well as the string.
    EXPECT_EQ(text, "UNDEFINED");
    // Output strings must be empty on entry. Here text still holds "UNDEFINED" from the previous
    // call, which changes the result from E_FAIL to E_UNEXPECTED.
    EXPECT_EQ(undefined->GetSeverityCUS(text), E_UNEXPECTED);

    QexUnicodeString code, catalog;
    EXPECT_EQ(undefined->GetErrorCodeCUS(code, catalog), E_FAIL);
    EXPECT_TRUE(code.IsEmpty());
    // Three calls have failed but two checks were recorded, so failing results and failed checks
    // do not match one to one.
    EXPECT_EQ(checks.Failed().size(), 2u);

    const Error limited = Make(QexPLMSeverity_Limited, QexString("E9"), QexString("Cat"));
    QexUnicodeString severity;
    EXPECT_EQ(limited->GetSeverityCUS(severity), S_OK);
    EXPECT_EQ(severity, "LIMITED");
    EXPECT_EQ(limited->GetErrorCodeCUS(code, catalog), S_OK);
    EXPECT_EQ(code, "E9");
    EXPECT_EQ(catalog, "Cat");
    // A fresh code string is not enough: catalog still holds "Cat", and one filled output is
    // enough for refusal. This adds the third failed check.
    QexUnicodeString empty;
    EXPECT_EQ(limited->GetErrorCodeCUS(empty, catalog), E_UNEXPECTED);
    EXPECT_EQ(checks.Failed().size(), 3u);
}

TEST(QexPLMDataSetQueryError, AssociatedComponentsKeepOrderAndDuplicates) {
    const Error e = Make();
    // Starts with an entry, to show that the S_FALSE answer for "no components" also empties the
    // caller's list.
    QexListValQexPLMID list{NewId()};
    EXPECT_EQ(e->GetAssociatedComponents(list), S_FALSE);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(e->HasAssociatedComponents(), 0);
    const QexPLMID a = NewId(), b = NewId();
    e->AddAssociatedComponent(a);
    e->AddAssociatedComponent(b);
    // Adding a again must not merge with its first entry: the result is a, b, a.
    e->AddAssociatedComponent(a);
    EXPECT_EQ(e->GetAssociatedComponents(list), S_OK);
    EXPECT_EQ(list, (QexListValQexPLMID{a, b, a}));
    EXPECT_EQ(e->HasAssociatedComponents(), 1);
}

TEST(QexPLMDataSetQueryError, MetaClassDerivesFromTheErrorInterface) {
    const Error e = Make();
    EXPECT_STREQ(e->IsA(), "QexPLMDataSetQueryError");
    EXPECT_STREQ(QexPLMDataSetQueryError::ClassName(), "QexPLMDataSetQueryError");
    EXPECT_EQ(e->GetMetaObject(), QexPLMDataSetQueryError::MetaObject());
    // QexIPLMError must be the direct base. The IsAKindOf calls below follow the chain by name up
    // to QexBaseUnknown, with QexIPLMErrorStack as the counterexample.
    EXPECT_EQ(QexPLMDataSetQueryError::MetaObject()->GetBase(), QexIPLMError::MetaObject());
    EXPECT_STREQ(QexPLMDataSetQueryError::MetaObject()->Framework(), "Havrel");
    EXPECT_EQ(e->IsAKindOf("QexIPLMError"), 1);
    EXPECT_EQ(e->IsAKindOf("QexBaseUnknown"), 1);
    EXPECT_EQ(e->IsAKindOf("QexIPLMErrorStack"), 0);
}

TEST(QexPLMDataSetQueryError, IsLeakTracked) {
    { Error first = Make(); }
    // The baseline is read after one error has come and gone, so the tracker already has a record
    // for the class. Counters run for the whole process, hence only differences are compared.
    QexUloMlkCounters before;
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMDataSetQueryError", before));
    {
        const Error e = Make(QexPLMSeverity_Fatal, QexString("E"), QexString("C"));
        Error second = e; // one AddRef, then one Release
        QexUloMlkCounters during;
        QexUloMlkTracker::GetCounters("QexPLMDataSetQueryError", during);
        // Two handles share one object, so live rises by one, not two.
        EXPECT_EQ(during.live, before.live + 1);
    }
    QexUloMlkCounters after;
    QexUloMlkTracker::GetCounters("QexPLMDataSetQueryError", after);
    EXPECT_EQ(after.constructions, before.constructions + 1);
    EXPECT_EQ(after.destructions, before.destructions + 1);
    EXPECT_EQ(after.live, before.live);
    // A lower bound, since the copy's AddRef and Release are sure to count while other reference
    // events may be included too.
    EXPECT_GE(after.referenceEvents, before.referenceEvents + 2);
}

TEST(QexPLMDataSetQueryError, BindingsExposeTheErrorAndItsComponents) {
    const Error e = Make();
    e->AddAssociatedComponent(NewId());
    IUnknown* boa = QexFillDictionary::CreateBound(e.Get(), IID_QexIPLMError);
    ASSERT_NE(boa, nullptr);
    // For its own interface the binding is the error itself, not a wrapper. Both sides are cast to
    // the same base so that the addresses can be compared. CreateBound hands over a reference,
    // which the Release below gives back.
    EXPECT_EQ(static_cast<QexBaseUnknown*>(boa), static_cast<QexBaseUnknown*>(e.Get()));
    boa->Release();

    // The components interface is reached through a separate tie object that forwards to the
    // error. Attach takes over the reference from CreateBound, so no explicit Release follows.
    QexIPLMErrorAssociatedComponents_var tie;
    tie.Attach(static_cast<QexBaseUnknown*>(
        QexFillDictionary::CreateBound(e.Get(), IID_QexIPLMErrorAssociatedComponents)));
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->GetImpl(0), e.Get());
    EXPECT_EQ(tie->HasAssociatedComponents(), 1);
    QexListValQexPLMID list;
    EXPECT_EQ(tie->GetAssociatedComponents(list), S_OK);
    EXPECT_EQ(list.Size(), 1);
}

// The key variable is read once per process: each case sets it before the first read (ctest runs every
// case in a process of its own).
bool SetKey(const char* value) {
    // False means the variable has already been read and a new value would come too late; callers
    // then skip. A null value stands for no key.
    return QexEnvOverride::Set("PLMComponentAccessServerErrorKey", value);
}
constexpr const char* kReadEarlier = "PLMComponentAccessServerErrorKey was read earlier in this process";

// Checks the parts that are the same in a posted record and returns just the varying text, in log
// order, so that cases can compare plain lists.
std::vector<std::string> Posted(const QexTraceCapture& capture) {
    std::vector<std::string> texts;
    for (const QexSysErrLogRecord& r : capture.ErrorLog()) {
        EXPECT_EQ(r.name, "PLMComponentAccessServerError");
        EXPECT_EQ(r.severity, 1);
        EXPECT_EQ(r.text1, "");
        EXPECT_EQ(r.text2, "Error retrieved on server query result");
        EXPECT_EQ(r.fields.size(), 1u);
        // EXPECT_EQ does not stop the function, so a record without fields must be kept away from
        // the index access.
        if (!r.fields.empty()) {
            EXPECT_EQ(r.fields[0].first, "Server error content");
            texts.push_back(r.fields[0].second);
        }
    }
    return texts;
}

void AddAll(const Error& e, std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        const QexUnicodeString text(t);
        e->AddDiagnosticParam(&text);
    }
}

TEST(QexPLMDataSetQueryErrorPosting, KeyWordsAreCaseSensitiveSubstrings) {
    if (!SetKey("timeout#locked"))
        GTEST_SKIP() << kReadEarlier;
    QexTraceCapture capture(false);
    const Error e = Make();
    // '#' separates the key words "timeout" and "locked". "row locked by user" and "read timeout"
    // contain one of them; "Locked row" differs in case and "other" has neither.
    AddAll(e, {"row locked by user", "Locked row", "read timeout", "other"});
    // Index 9 is past the four entries, so this adds a fifth, and appended texts go through the
    // same filter. All five are stored, whether posted or not.
    e->AppendDiagnosticParam(9, "locked again");
    EXPECT_EQ(Posted(capture),
              (std::vector<std::string>{"row locked by user", "read timeout", "locked again"}));
    EXPECT_TRUE(capture.XmlTraces().empty());
    EXPECT_EQ(e->GetDiagnosticNLSParams().Size(), 5);
}

TEST(QexPLMDataSetQueryErrorPosting, AllInAnyCasePostsEverything) {
    if (!SetKey("ALL"))
        GTEST_SKIP() << kReadEarlier;
    QexTraceCapture capture(false);
    // Neither text contains "ALL", so the posts come from its special meaning and not from a
    // substring match.
    AddAll(Make(), {"a", "b"});
    EXPECT_EQ(Posted(capture), (std::vector<std::string>{"a", "b"}));
}

TEST(QexPLMDataSetQueryErrorPosting, KeyWordsEndAtTheFirstEmptyOne) {
    // Splits into "alpha", an empty word and "beta". Reading stops at the empty one, so the text
    // "beta" is not posted.
    if (!SetKey("alpha##beta"))
        GTEST_SKIP() << kReadEarlier;
    QexTraceCapture capture(false);
    AddAll(Make(), {"beta", "alpha"});
    EXPECT_EQ(Posted(capture), (std::vector<std::string>{"alpha"}));
}

TEST(QexPLMDataSetQueryErrorPosting, NothingIsPostedWithoutTheKey) {
    if (!SetKey(nullptr))
        GTEST_SKIP() << kReadEarlier;
    QexTraceCapture capture(false);
    // This text would be posted under the key "timeout#locked"; with neither a key nor XML traces
    // the log stays empty.
    AddAll(Make(), {"locked"});
    EXPECT_TRUE(capture.ErrorLog().empty());
}

TEST(QexPLMDataSetQueryErrorPosting, XmlTracesPostEveryTextAndTraceIt) {
    if (!SetKey(nullptr))
        GTEST_SKIP() << kReadEarlier;
    // Turning XML traces on is enough to post without a key, and the same text is traced as well.
    QexTraceCapture capture(true);
    AddAll(Make(), {"bad row"});
    EXPECT_EQ(Posted(capture), (std::vector<std::string>{"bad row"}));
    const auto traces = capture.XmlTraces();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].topic, "PLMQL_Parsing");
    EXPECT_EQ(traces[0].level, "Error");
    EXPECT_EQ(traces[0].component, "ADP");
    // The parameter follows the colon directly, with no space between.
    EXPECT_EQ(traces[0].text, "Unable To parse following piece of server message :bad row");
}

} // namespace
