/*
 * Exercises the error object in three parts: the plain fields, the parameter lists kept per kind
 * of text, and the request text made from key, catalog and parameters. Each object is created with
 * one reference and handed at once to a holder, which gives it back when the test ends. The text
 * test registers its message before asking for it, because the same lookup must also show what an
 * unregistered key yields.
 */
#include <gtest/gtest.h>

#include <qex/QexBaseUnknown_var.h>
#include <qex/QexInternalError.h>
#include <qex/QexMsgCatalog.h>

namespace {

// Takes over the reference from new without adding one, so the destructor's single Release
// balances it. A copied holder would release the same reference twice.
struct ErrorHolder {
    QexInternalError* error;
    explicit ErrorHolder(QexInternalError* e) : error(e) {}
    ~ErrorHolder() { error->Release(); }
    QexInternalError* operator->() const { return error; }
};

TEST(QexInternalError, KeepsKeyCatalogAndTypeOneToFour) {
    ErrorHolder e(new QexInternalError("E12", "ErrorMessages"));
    EXPECT_EQ(e->GetMsgId(), "E12");
    EXPECT_EQ(e->GetMsgCatalog(), "ErrorMessages");
    EXPECT_EQ(e->GetInformationOnErrorType(), 0);
    for (int type : {1, 2, 3, 4}) {
        EXPECT_EQ(e->SetInformationOnErrorType(type), S_OK);
        EXPECT_EQ(e->GetInformationOnErrorType(), type);
    }
    EXPECT_EQ(e->SetInformationOnErrorType(0), E_INVALIDARG);
    EXPECT_EQ(e->SetInformationOnErrorType(5), E_INVALIDARG);
    // The refused 0 and 5 leave the loop's last accepted value in place.
    EXPECT_EQ(e->GetInformationOnErrorType(), 4);

    ErrorHolder none(new QexInternalError(nullptr, nullptr));
    EXPECT_TRUE(none->GetMsgId().IsEmpty());
    EXPECT_TRUE(none->GetMsgCatalog().IsEmpty());
}

TEST(QexInternalError, ParameterArraysHoldUpToSixTextsPerKind) {
    ErrorHolder e(new QexInternalError("K", "C"));
    const QexUnicodeString a("a"), b("b"), c("c");
    EXPECT_EQ(e->SetNLSRequestParams(2, &a, &b), S_OK);
    EXPECT_EQ(e->SetNLSDiagnosticParams(1, &c), S_OK);
    EXPECT_EQ(e->SetNLSAdviceParams(6, &a, &a, &a, &a, &a, &b), S_OK);
    EXPECT_EQ(e->GetNLSParametersArray(QexError::NLSRequest), (std::vector<QexUnicodeString>{a, b}));
    EXPECT_EQ(e->GetNLSParametersArray(QexError::NLSDiagnostic), (std::vector<QexUnicodeString>{c}));
    EXPECT_EQ(e->GetNLSParametersArray(QexError::NLSAdvice).size(), 6u);
    EXPECT_TRUE(e->GetNLSParametersArray(4).empty());

    // Refused counts and missing texts copy nothing.
    EXPECT_EQ(e->SetNLSRequestParams(7, &a, &a, &a, &a, &a, &a), E_INVALIDARG);
    EXPECT_EQ(e->SetNLSRequestParams(-1), E_INVALIDARG);
    // Two texts are announced but one is passed; the list keeps its earlier two.
    EXPECT_EQ(e->SetNLSRequestParams(2, &a), E_INVALIDARG);
    EXPECT_EQ(e->GetNLSParametersArray(QexError::NLSRequest), (std::vector<QexUnicodeString>{a, b}));
    // Zero is a valid count and empties the list.
    EXPECT_EQ(e->SetNLSRequestParams(0), S_OK);
    EXPECT_TRUE(e->GetNLSParametersArray(QexError::NLSRequest).empty());
}

TEST(QexInternalError, RequestTextComesFromTheCatalogOrShowsKeyAndParameters) {
    QexMsgCatalog::Add("QexErrorTestCat", "Known", "Cannot open /P1 (/P2)");
    const QexUnicodeString file("f.txt"), why("locked");

    ErrorHolder known(new QexInternalError("Known", "QexErrorTestCat"));
    known->SetNLSRequestParams(2, &file, &why);
    // /P1 takes the first parameter and /P2 the second.
    EXPECT_EQ(known->GetNLSRequest(), "Cannot open f.txt (locked)");

    ErrorHolder unknown(new QexInternalError("Missing", "QexErrorTestCat"));
    unknown->SetNLSRequestParams(2, &file, &why);
    // The fallback joins the parameters with a comma and no blank.
    EXPECT_EQ(unknown->GetNLSRequest(), "Missing(f.txt,locked)");
    ErrorHolder bare(new QexInternalError("Bare", "QexErrorTestCat"));
    EXPECT_EQ(bare->GetNLSRequest(), "Bare()");
}

} // namespace
