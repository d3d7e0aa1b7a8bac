/*
 * Checks the PLM error object, its exchange with the platform's QexError and the conversion of
 * severities to and from text. An error holds a severity, a code with its catalog, three texts and
 * three parameter lists, each of which may be absent, and absent is not the same as empty. The
 * cases build errors from values, pointers, message catalog keys or one tagged text, then read
 * them through getters that return a value or fill an output. Strings obtained through output
 * pointers belong to the caller, and a platform error arrives with one reference to release. Later
 * cases send an error to the platform form and back, and show what is lost on the way.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <havrel/QexExtIPLMError.h>
#include <havrel/QexIPLMErrorBuilder.h>
#include <havrel/QexPLMSeverityConverter.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexInternalError.h>
#include <qex/QexMsgCatalog.h>
#include <qex/QexUloSR.h>

namespace {

// Shows which optional members are present.
class Probe : public QexExtIPLMError {
public:
    using QexExtIPLMError::QexExtIPLMError;
    // Gives nullopt for a null member. The public GetErrorKey cannot show this, since it returns
    // an empty string for an absent code as well as for an empty one.
    std::optional<std::string> Code() const {
        return _ErrorCode ? std::optional(_ErrorCode->str()) : std::nullopt;
    }
    std::optional<std::string> Catalog() const {
        return _Catalog ? std::optional(_Catalog->str()) : std::nullopt;
    }
    std::optional<std::string> Request() const {
        return _Request ? std::optional(_Request->str()) : std::nullopt;
    }
    std::optional<std::string> Diagnostic() const {
        return _Diagnostic ? std::optional(_Diagnostic->str()) : std::nullopt;
    }
    std::optional<std::string> Advice() const {
        return _Advice ? std::optional(_Advice->str()) : std::nullopt;
    }
};

// Attach takes over the reference the new object starts with and adds none, so the object lives as
// long as its holders and the cases do not delete it.
template <class T, class... A> QexUloSR<T> Make(A&&... args) {
    QexUloSR<T> p;
    p.Attach(new T(std::forward<A>(args)...));
    return p;
}

// An absent value of the type Probe returns, so that EXPECT_EQ compares and prints two optionals.
std::optional<std::string> None() {
    return std::nullopt;
}

TEST(QexExtIPLMError, DefaultErrorHasNothingPresent) {
    const auto e = Make<Probe>();
    EXPECT_EQ(e->GetSeverity(), QexPLMSeverity_Undefined);
    QexString code("c"), catalog("k");
    EXPECT_EQ(e->GetErrorCode(code, catalog), E_FAIL);
    // A failed call leaves the caller's string as it was.
    EXPECT_EQ(code, "c");
    QexString* pc = nullptr;
    QexString* pk = nullptr;
    EXPECT_EQ(e->GetErrorCode(&pc, &pk), E_FAIL);
    EXPECT_EQ(pc, nullptr);
    EXPECT_TRUE(e->GetErrorKey().IsEmpty());
    EXPECT_TRUE(e->GetCatalogName().IsEmpty());
    QexUnicodeString* text = nullptr;
    EXPECT_EQ(e->GetRequest(&text), E_FAIL);
    EXPECT_EQ(e->GetDiagnostic(&text), E_FAIL);
    EXPECT_EQ(e->GetAdvice(&text), E_FAIL);
    EXPECT_TRUE(e->GetRequest().IsEmpty());
    // Unlike the texts, an absent list is no failure: the call answers S_OK and leaves the output
    // alone. A caller that reuses a list can therefore still hold old entries after a success.
    QexListValQexUnicodeString list{"kept"};
    EXPECT_EQ(e->GetRequestNLSParams(&list), S_OK);
    EXPECT_EQ(e->GetDiagnosticNLSParams(&list), S_OK);
    EXPECT_EQ(e->GetAdviceNLSParams(&list), S_OK);
    EXPECT_EQ(list, (QexListValQexUnicodeString{"kept"}));
    EXPECT_TRUE(e->GetAdviceNLSParams().IsEmpty());
}

// The error is fully filled here, so the refusals come from the null arguments and not from
// missing content.
TEST(QexExtIPLMError, NullOutputsAreRefused) {
    const auto e = Make<QexExtIPLMError>(QexPLMSeverity_Fatal, QexString("C"), QexString("K"), "r", "d", "a");
    QexString* s = nullptr;
    QexUnicodeString* t = nullptr;
    EXPECT_EQ(e->GetSeverity(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetErrorCode(nullptr, &s), E_INVALIDARG);
    EXPECT_EQ(e->GetErrorCode(&s, nullptr), E_INVALIDARG);
    // The null argument is found before anything is written, whichever of the two positions it
    // has, so no string is left for the caller to free.
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(e->GetRequest(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetDiagnostic(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetAdvice(nullptr), E_INVALIDARG);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(e->GetRequestNLSParams(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetDiagnosticNLSParams(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetAdviceNLSParams(nullptr), E_INVALIDARG);
    EXPECT_EQ(e->GetError(static_cast<QexError**>(nullptr)), E_INVALIDARG);
}

// An output pointer must be null on entry. Overwriting one that already points somewhere would
// lose that object, so the call refuses and changes nothing.
TEST(QexExtIPLMError, OutputsThatAlreadyHoldAPointerAreRefusedAndKept) {
    const auto e = Make<QexExtIPLMError>(QexPLMSeverity_Fatal, QexString("C"), QexString("K"), "r", "d", "a");
    QexString held;
    QexString* code = &held;
    QexString* catalog = nullptr;
    EXPECT_EQ(e->GetErrorCode(&code, &catalog), E_INVALIDARG);
    // The same pair in the other order, so that the occupied pointer is tried in the second
    // position too.
    EXPECT_EQ(e->GetErrorCode(&catalog, &code), E_INVALIDARG);
    EXPECT_EQ(code, &held);
    EXPECT_EQ(catalog, nullptr);

    using TextGetter = HRESULT (QexIPLMError::*)(QexUnicodeString**);
    // The element type picks the output overload of each getter. The pointers belong to the
    // interface, so the calls below reach the implementation through virtual dispatch.
    const TextGetter getters[] = {&QexIPLMError::GetRequest, &QexIPLMError::GetDiagnostic,
                                  &QexIPLMError::GetAdvice};
    QexUnicodeString text("kept");
    for (const TextGetter get : getters) {
        QexUnicodeString* out = &text;
        EXPECT_EQ((e.Get()->*get)(&out), E_INVALIDARG);
        EXPECT_EQ(out, &text);
    }
    EXPECT_EQ(text, "kept");

    QexUloSR<QexError> platform;
    platform.Attach(new QexInternalError(nullptr, nullptr));
    QexError* out = platform.Get();
    EXPECT_EQ(e->GetError(&out), E_INVALIDARG);
    EXPECT_EQ(out, platform.Get());
    // The refused call neither took nor dropped a reference, and the type is still the 0 of this
    // platform error rather than the 2 that a fatal severity would give.
    EXPECT_EQ(platform->GetRefCount(), 1u);
    EXPECT_EQ(platform->GetInformationOnErrorType(), 0);
}

// GetErrorCode delivers code and catalog as a pair and fails when either is missing, while
// GetErrorKey still gives a code that stands alone.
TEST(QexExtIPLMError, CodeNeedsItsCatalog) {
    const auto e = Make<Probe>();
    const QexString code("E1");
    const auto codeOnly = Make<Probe>(QexPLMSeverity_Warning, &code, nullptr, nullptr, nullptr, nullptr);
    QexString c, k;
    EXPECT_EQ(codeOnly->GetErrorCode(c, k), E_FAIL);
    EXPECT_EQ(codeOnly->GetErrorKey(), "E1");

    e->SetErrorCode("E2", "Cat");
    ASSERT_EQ(e->GetErrorCode(c, k), S_OK);
    EXPECT_EQ(c, "E2");
    EXPECT_EQ(k, "Cat");
    QexString* pc = nullptr;
    QexString* pk = nullptr;
    ASSERT_EQ(e->GetErrorCode(&pc, &pk), S_OK);
    // The output form hands over newly allocated strings, which the caller has to delete.
    const std::unique_ptr<QexString> ownedCode(pc), ownedCatalog(pk);
    EXPECT_EQ(*pc, "E2");
    EXPECT_EQ(*pk, "Cat");
}

// Values passed directly are stored as present even when empty; with the pointer form, a null
// argument leaves its member absent.
TEST(QexExtIPLMError, ConstructorsStoreWhatTheyAreGiven) {
    const auto all = Make<Probe>(QexPLMSeverity_Limited, QexString("C"), QexString(""), "r", "", "a");
    EXPECT_EQ(all->GetSeverity(), QexPLMSeverity_Limited);
    EXPECT_EQ(all->Code(), "C");
    EXPECT_EQ(all->Catalog(), "");
    EXPECT_EQ(all->Request(), "r");
    EXPECT_EQ(all->Diagnostic(), "");
    EXPECT_EQ(all->Advice(), "a");
    QexUnicodeString* text = nullptr;
    // Present but empty: the call succeeds and still allocates a string. For an absent text the
    // same call answers E_FAIL.
    ASSERT_EQ(all->GetDiagnostic(&text), S_OK);
    const std::unique_ptr<QexUnicodeString> owned(text);
    EXPECT_EQ(*text, "");

    const QexUnicodeString diagnostic("d");
    const auto some = Make<Probe>(QexPLMSeverity_Fatal, nullptr, nullptr, nullptr, &diagnostic, nullptr);
    EXPECT_EQ(some->Code(), None());
    EXPECT_EQ(some->Diagnostic(), "d");
    EXPECT_EQ(some->Request(), None());
}

// The constructor with five arguments takes a catalog name and the keys of request, diagnostic and
// advice, in that order. The one with six takes code, catalog and the texts themselves.
TEST(QexExtIPLMError, TextsComeFromTheMessageCatalog) {
    QexMsgCatalog::Add("ExtErrCat", "Req", "request text");
    QexMsgCatalog::Add("ExtErrCat", "Diag", "diagnostic text");
    QexMsgCatalog::Add("ExtErrCat", "Blank", "");
    const QexString catalog("ExtErrCat"), req("Req"), diag("Diag"), blank("Blank"), unknown("Unknown");

    // A key without a message leaves its text absent. The catalog name serves for the lookup and
    // is not kept as the error's own catalog.
    const auto e = Make<Probe>(QexPLMSeverity_Fatal, &catalog, &req, &diag, &unknown);
    EXPECT_EQ(e->GetSeverity(), QexPLMSeverity_Fatal);
    EXPECT_EQ(e->Request(), "request text");
    EXPECT_EQ(e->Diagnostic(), "diagnostic text");
    EXPECT_EQ(e->Advice(), None());
    EXPECT_EQ(e->Code(), None());
    EXPECT_EQ(e->Catalog(), None());

    // An empty message counts as no message here, unlike an empty text passed directly, which is
    // stored.
    const auto empty = Make<Probe>(QexPLMSeverity_Warning, &catalog, nullptr, &blank, nullptr);
    EXPECT_EQ(empty->Diagnostic(), None());
    // Without a catalog the keys cannot be looked up and the texts stay absent, but the severity
    // is still taken.
    const auto noCatalog = Make<Probe>(QexPLMSeverity_Limited, nullptr, &req, &diag, nullptr);
    EXPECT_EQ(noCatalog->GetSeverity(), QexPLMSeverity_Limited);
    EXPECT_EQ(noCatalog->Request(), None());
}

// The place of a virtual operation in the table, counting the destructor (position 8) once (Itanium
// C++ ABI: a pointer to a virtual member holds one plus the slot's byte offset).
template <class Member> int Position(Member m) {
    // The layout read here is two words, the function part and the adjustment of the object
    // pointer; on a platform with another size the build stops.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &m, sizeof words);
    // An even first word is the address of an ordinary function, so an operation that is no longer
    // virtual gives -1 and matches no expected position.
    if ((words[0] & 1) == 0)
        return -1;
    // With 8-byte pointers, slot 17 is stored as 17 * 8 + 1 = 137, and (137 - 1) / 8 gives 17
    // again. The destructor takes two slots, 8 and 9, so later ones move down by one: slot 17 is
    // position 16.
    const int slot = static_cast<int>((words[0] - 1) / sizeof(void*));
    return slot > 8 ? slot - 1 : slot;
}

// Code built against the interface calls these operations by their slot, so the order of
// declaration is a binary contract. Adding, removing or moving a virtual function ahead of others
// shifts those that follow and breaks such callers even though everything still compiles.
TEST(QexExtIPLMError, OverridesEachOperationAtItsPosition) {
    using E = QexExtIPLMError;
    using Text = QexUnicodeString;
    using List = QexListValQexUnicodeString;
    // The expected positions run from 16 to 41 without a gap. The casts pick one overload each,
    // since the bare name of an overloaded function does not say which is meant.
    const struct {
        const char* operation;
        int position;
        int expected;
    } cases[] = {
        {"GetSeverity()", Position(static_cast<QexPLMSeverity (E::*)()>(&E::GetSeverity)), 16},
        {"GetSeverity(out)", Position(static_cast<HRESULT (E::*)(QexPLMSeverity*)>(&E::GetSeverity)), 17},
        {"GetErrorCode(refs)",
         Position(static_cast<HRESULT (E::*)(QexString&, QexString&) const>(&E::GetErrorCode)), 18},
        {"GetErrorCode(out)",
         Position(static_cast<HRESULT (E::*)(QexString**, QexString**)>(&E::GetErrorCode)), 19},
        {"GetErrorKey", Position(&E::GetErrorKey), 20},
        {"GetCatalogName", Position(&E::GetCatalogName), 21},
        {"GetRequest()", Position(static_cast<Text (E::*)()>(&E::GetRequest)), 22},
        {"GetRequest(out)", Position(static_cast<HRESULT (E::*)(Text**)>(&E::GetRequest)), 23},
        {"GetDiagnostic()", Position(static_cast<Text (E::*)()>(&E::GetDiagnostic)), 24},
        {"GetDiagnostic(out)", Position(static_cast<HRESULT (E::*)(Text**)>(&E::GetDiagnostic)), 25},
        {"GetAdvice()", Position(static_cast<Text (E::*)()>(&E::GetAdvice)), 26},
        {"GetAdvice(out)", Position(static_cast<HRESULT (E::*)(Text**)>(&E::GetAdvice)), 27},
        {"GetRequestNLSParams()", Position(static_cast<List (E::*)()>(&E::GetRequestNLSParams)), 28},
        {"GetRequestNLSParams(out)", Position(static_cast<HRESULT (E::*)(List*)>(&E::GetRequestNLSParams)),
         29},
        {"GetDiagnosticNLSParams()", Position(static_cast<List (E::*)()>(&E::GetDiagnosticNLSParams)), 30},
        {"GetDiagnosticNLSParams(out)",
         Position(static_cast<HRESULT (E::*)(List*)>(&E::GetDiagnosticNLSParams)), 31},
        {"GetAdviceNLSParams()", Position(static_cast<List (E::*)()>(&E::GetAdviceNLSParams)), 32},
        {"GetAdviceNLSParams(out)", Position(static_cast<HRESULT (E::*)(List*)>(&E::GetAdviceNLSParams)), 33},
        {"GetError()", Position(static_cast<QexError* (E::*)()>(&E::GetError)), 34},
        {"GetError(out)", Position(static_cast<HRESULT (E::*)(QexError**)>(&E::GetError)), 35},
        {"SetSeverity", Position(&E::SetSeverity), 36},
        {"SetErrorCode", Position(&E::SetErrorCode), 37},
        {"SetDiagnosticNLSParams", Position(&E::SetDiagnosticNLSParams), 38},
        {"SetAdviceNLSParams", Position(&E::SetAdviceNLSParams), 39},
        {"SetRequestNLSParams", Position(&E::SetRequestNLSParams), 40},
        {"SetError", Position(&E::SetError), 41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.position, c.expected) << c.operation;
}

// The optional fields are listed as code, catalog, diagnostic, advice, request. This differs from
// the constructors, which take the request first, so take care when adding rows.
struct TaggedCase {
    const char* text;
    QexPLMSeverity severity;
    std::optional<std::string> code, catalog, diagnostic, advice, request;
};

void PrintTo(const TaggedCase& c, std::ostream* os) {
    *os << c.text;
}

class TaggedText : public testing::TestWithParam<TaggedCase> {};

// Each marker is searched for on its own, so one that is missing or malformed leaves the others in
// force. The severity falls back to a warning unless a quoted, upper-case value is recognised.
TEST_P(TaggedText, ReadsEachMarkerFromTheStart) {
    const TaggedCase& c = GetParam();
    const QexUnicodeString text(c.text);
    const auto e = Make<Probe>(&text);
    EXPECT_EQ(e->GetSeverity(), c.severity);
    EXPECT_EQ(e->Code(), c.code);
    EXPECT_EQ(e->Catalog(), c.catalog);
    EXPECT_EQ(e->Diagnostic(), c.diagnostic);
    EXPECT_EQ(e->Advice(), c.advice);
    EXPECT_EQ(e->Request(), c.request);
    // Tagged text carries no parameters, so the list stays empty even when a request was found.
    EXPECT_TRUE(e->GetRequestNLSParams().IsEmpty());
}

// In the row with a nested tag, the diagnostic starts after "<DIAGNOSTIC>" and is cut at the "</"
// of "</B>", leaving "<B>x". In the row ending in ERRORCODE="E1 the closing quote is missing, so
// the code is absent while catalog K is kept. An opening "<REQUEST>" with no "</" after it gives
// no request either.
INSTANTIATE_TEST_SUITE_P(
    Texts, TaggedText,
    testing::Values(
        TaggedCase{"SEVERITY=\"FATAL\" ERRORCODE=\"E12\" ERRORCATALOG=\"ErrorMessages\" <DIAGNOSTIC>disk "
                   "full</DIAGNOSTIC>",
                   QexPLMSeverity_Fatal, "E12", "ErrorMessages", "disk full", None(), None()},
        // Order does not matter; each section ends at the next "</".
        TaggedCase{"<REQUEST>open f</X><ADVICE>retry</ADVICE> ERRORCATALOG=\"K\" SEVERITY=\"LIMITED\"",
                   QexPLMSeverity_Limited, None(), "K", None(), "retry", "open f"},
        TaggedCase{"SEVERITY=\"limited\"", QexPLMSeverity_Warning, None(), None(), None(), None(), None()},
        TaggedCase{"no markers here", QexPLMSeverity_Warning, None(), None(), None(), None(), None()},
        TaggedCase{"<DIAGNOSTIC><B>x</B></DIAGNOSTIC>", QexPLMSeverity_Warning, None(), None(), "<B>x",
                   None(), None()},
        // Only the first occurrence counts; values are kept as they stand, empty ones too.
        TaggedCase{"ERRORCODE=\" a \" ERRORCODE=\"b\" ERRORCATALOG=\"\" <ADVICE></ADVICE><ADVICE>z</ADVICE>",
                   QexPLMSeverity_Warning, " a ", "", None(), "", None()},
        TaggedCase{"SEVERITY=\"FATAL\"SEVERITY=\"LIMITED\"", QexPLMSeverity_Fatal, None(), None(), None(),
                   None(), None()},
        // A value that is not closed sets nothing; markers are case-sensitive.
        TaggedCase{"ERRORCATALOG=\"K\" ERRORCODE=\"E1", QexPLMSeverity_Warning, None(), "K", None(), None(),
                   None()},
        TaggedCase{"<ADVICE>a</ADVICE> SEVERITY=\"FATAL", QexPLMSeverity_Warning, None(), None(), None(), "a",
                   None()},
        TaggedCase{"SEVERITY=FATAL errorcode=\"E1\" <diagnostic>d</diagnostic> <REQUEST>no end",
                   QexPLMSeverity_Warning, None(), None(), None(), None(), None()}));

// The cast states which constructor is meant. Null text is treated like text without markers and
// gives a warning, whereas the default constructor leaves the severity undefined.
TEST(QexExtIPLMError, NullTaggedTextGivesAWarning) {
    const auto e = Make<Probe>(static_cast<const QexUnicodeString*>(nullptr));
    EXPECT_EQ(e->GetSeverity(), QexPLMSeverity_Warning);
    EXPECT_EQ(e->Code(), None());
    EXPECT_EQ(e->Diagnostic(), None());
}

TEST(QexExtIPLMError, ParameterListsAreSetAndCopied) {
    const auto e = Make<QexExtIPLMError>();
    e->SetRequestNLSParams({"r1"});
    e->SetDiagnosticNLSParams({"d1", "d2"});
    e->SetAdviceNLSParams({});
    QexListValQexUnicodeString list{"stale"};
    EXPECT_EQ(e->GetDiagnosticNLSParams(&list), S_OK);
    EXPECT_EQ(list, (QexListValQexUnicodeString{"d1", "d2"}));
    // The list still holds d1 and d2 from the call before. An empty list that was set replaces
    // them, while a list that was never set would leave them there.
    EXPECT_EQ(e->GetAdviceNLSParams(&list), S_OK);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(e->GetRequestNLSParams(), (QexListValQexUnicodeString{"r1"}));
    // Setting a list again replaces the earlier one and does not append to it.
    e->SetRequestNLSParams({"r2", "r3"});
    EXPECT_EQ(e->GetRequestNLSParams(), (QexListValQexUnicodeString{"r2", "r3"}));
}

// One severity, the number the platform reports for it, and the severity read back from that
// number.
struct TypeCase {
    QexPLMSeverity severity;
    int type;
    QexPLMSeverity back; // after the platform error and back
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.severity;
}

class PlatformErrorType : public testing::TestWithParam<TypeCase> {};

TEST_P(PlatformErrorType, FollowsTheSeverityAndComesBack) {
    const auto e =
        Make<QexExtIPLMError>(GetParam().severity, QexString("E7"), QexString("Cat"), "r", "d", "a");
    // Request and advice get lists and the diagnostic gets none, so that both a set and an absent
    // list make the trip.
    e->SetRequestNLSParams({"r1", "r2"});
    e->SetAdviceNLSParams({"a1"});
    QexUloSR<QexError> platform;
    QexError* raw = nullptr;
    // An assertion, because the code below uses the object. The call hands over one reference,
    // which Attach takes without adding another, hence the count of 1.
    ASSERT_EQ(e->GetError(&raw), S_OK);
    platform.Attach(raw);
    EXPECT_EQ(platform->GetRefCount(), 1u);
    EXPECT_EQ(platform->GetInformationOnErrorType(), GetParam().type);
    EXPECT_EQ(platform->GetMsgId(), "E7");
    EXPECT_EQ(platform->GetMsgCatalog(), "Cat");

    // The receiving error starts empty, so what it holds afterwards came from the platform error.
    const auto back = Make<QexExtIPLMError>();
    EXPECT_EQ(back->SetError(platform.Get()), S_OK);
    EXPECT_EQ(back->GetSeverity(), GetParam().back);
    EXPECT_EQ(back->GetErrorKey(), "E7");
    EXPECT_EQ(back->GetCatalogName(), "Cat");
    EXPECT_EQ(back->GetRequestNLSParams(), (QexListValQexUnicodeString{"r1", "r2"}));
    EXPECT_EQ(back->GetAdviceNLSParams(), (QexListValQexUnicodeString{"a1"}));
    // The texts do not travel, and an absent list comes back empty.
    EXPECT_TRUE(back->GetRequest().IsEmpty());
    // The stale entry shows that the list was really cleared: a freshly made error would have left
    // it in place. After the trip the diagnostic list is set, though empty.
    QexListValQexUnicodeString diagnostics{"stale"};
    back->GetDiagnosticNLSParams(&diagnostics);
    EXPECT_TRUE(diagnostics.IsEmpty());
}

// Types 1 and 2 are both read back as fatal, so among these rows limited is the severity that
// changes on the way.
INSTANTIATE_TEST_SUITE_P(Severities, PlatformErrorType,
                         testing::Values(TypeCase{QexPLMSeverity_Warning, 3, QexPLMSeverity_Warning},
                                         // The platform has no limited type: it comes back fatal.
                                         TypeCase{QexPLMSeverity_Limited, 1, QexPLMSeverity_Fatal},
                                         TypeCase{QexPLMSeverity_Fatal, 2, QexPLMSeverity_Fatal},
                                         TypeCase{QexPLMSeverity_Undefined, 4, QexPLMSeverity_Undefined}));

// A platform error takes up to six parameters in a list. Seven make the call fail, and that list
// is left out whole rather than cut to six.
TEST(QexExtIPLMError, TooManyParametersFailButTheRestIsCopied) {
    const auto e = Make<QexExtIPLMError>(QexPLMSeverity_Fatal, QexString("E"), QexString("C"), "", "", "");
    e->SetRequestNLSParams({"1", "2", "3", "4", "5", "6", "7"});
    e->SetDiagnosticNLSParams({"1", "2", "3", "4", "5", "6"});
    e->SetAdviceNLSParams({"a"});
    QexError* raw = nullptr;
    EXPECT_EQ(e->GetError(&raw), E_FAIL);
    QexUloSR<QexError> platform;
    // An object is delivered despite E_FAIL, so a caller has to release it on failure too.
    platform.Attach(raw);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->GetInformationOnErrorType(), 2);
    EXPECT_TRUE(platform->GetNLSParametersArray(QexError::NLSRequest).empty());
    EXPECT_EQ(platform->GetNLSParametersArray(QexError::NLSDiagnostic).size(), 6u);
    EXPECT_EQ(platform->GetNLSParametersArray(QexError::NLSAdvice).size(), 1u);

    // Emptying the request list leaves advice as the one list that is too long.
    e->SetRequestNLSParams({});
    e->SetAdviceNLSParams({"1", "2", "3", "4", "5", "6", "7"});
    QexUloSR<QexError> again;
    // The form without an output has no result code, so the missing parameters are the sole sign
    // that something was dropped.
    again.Attach(e->GetError());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetNLSParametersArray(QexError::NLSAdvice).empty());
}

// As with GetErrorCode, code and catalog count as a pair: with the catalog missing, the code is
// not passed on either.
TEST(QexExtIPLMError, PlatformErrorWithoutCodeAndCatalogIsUnnamed) {
    const QexString code("E");
    const auto e = Make<QexExtIPLMError>(QexPLMSeverity_Warning, &code, nullptr, nullptr, nullptr, nullptr);
    QexUloSR<QexError> platform;
    platform.Attach(e->GetError());
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->GetMsgId().IsEmpty());
    EXPECT_TRUE(platform->GetMsgCatalog().IsEmpty());
}

TEST(QexIPLMErrorBuilder, IgnoresNullPointersAndReadsUnknownTypesAsNoSeverity) {
    const auto target =
        Make<QexExtIPLMError>(QexPLMSeverity_Fatal, QexString("E"), QexString("C"), "", "", "");
    QexUloSR<QexError> platform;
    platform.Attach(new QexInternalError(nullptr, nullptr));
    // With a null on either side Build does nothing, so the fatal severity survives both calls.
    QexIPLMErrorBuilder::Build(nullptr, target.Get());
    QexIPLMErrorBuilder::Build(platform.Get(), nullptr);
    EXPECT_EQ(target->GetSeverity(), QexPLMSeverity_Fatal);
    // Setting a null platform error reports success and keeps the present content; it does not
    // clear the error.
    EXPECT_EQ(target->SetError(nullptr), S_OK);
    EXPECT_EQ(target->GetErrorKey(), "E");
    // This platform error has type 0 and no identifier. The type is read as an undefined severity,
    // and the missing identifier replaces "E" with an empty key instead of leaving it.
    QexIPLMErrorBuilder::Build(platform.Get(), target.Get());
    EXPECT_EQ(target->GetSeverity(), QexPLMSeverity_Undefined);
    EXPECT_EQ(target->GetErrorKey(), "");
}

// The severity is a plain int so that rows can hold numbers outside the enumeration.
struct SeverityName {
    int severity;
    const char* name;
};

void PrintTo(const SeverityName& c, std::ostream* os) {
    *os << c.severity;
}

class SeverityNames : public testing::TestWithParam<SeverityName> {};

TEST_P(SeverityNames, ConvertBothWays) {
    EXPECT_EQ(QexPLMSeverityConverter::Convert(static_cast<QexPLMSeverity>(GetParam().severity)),
              GetParam().name);
    // Numbers 1 to 3 come back as themselves; others end at 0, both through the name and through
    // GetSeverityFromInt. For example 7 is named "UNDEFINED", which reads back as 0.
    const int back = GetParam().severity >= 1 && GetParam().severity <= 3 ? GetParam().severity : 0;
    EXPECT_EQ(QexPLMSeverityConverter::Convert(QexUnicodeString(GetParam().name)), back);
    EXPECT_EQ(QexPLMSeverityConverter::GetSeverityFromInt(GetParam().severity), back);
}

// Besides the four named values, the rows take the first number above the range, one further up
// and a negative one.
INSTANTIATE_TEST_SUITE_P(Values, SeverityNames,
                         testing::Values(SeverityName{1, "WARNING"}, SeverityName{2, "LIMITED"},
                                         SeverityName{3, "FATAL"}, SeverityName{0, "UNDEFINED"},
                                         SeverityName{4, "UNDEFINED"}, SeverityName{7, "UNDEFINED"},
                                         SeverityName{-1, "UNDEFINED"}));

// Case is ignored but blanks are not trimmed, so " FATAL" with its leading space is not
// recognised. The tagged text parser is stricter and takes just the upper-case form.
TEST(QexPLMSeverityConverter, TextIsReadInUpperCaseAndEmptyTextIsReported) {
    EXPECT_EQ(QexPLMSeverityConverter::Convert(QexUnicodeString("fatal")), QexPLMSeverity_Fatal);
    EXPECT_EQ(QexPLMSeverityConverter::Convert(QexUnicodeString("Limited")), QexPLMSeverity_Limited);
    EXPECT_EQ(QexPLMSeverityConverter::Convert(QexUnicodeString(" FATAL")), QexPLMSeverity_Undefined);
    // Capturing starts here, so the single failed check counted below belongs to the empty text
    // and not to the conversions above.
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMSeverityConverter::Convert(QexUnicodeString()), QexPLMSeverity_Undefined);
    EXPECT_EQ(checks.Failed().size(), 1u);
    // The same address twice: the name is returned by reference to a text that outlives the call.
    EXPECT_EQ(&QexPLMSeverityConverter::Convert(QexPLMSeverity_Fatal),
              &QexPLMSeverityConverter::Convert(QexPLMSeverity_Fatal));
}

} // namespace
