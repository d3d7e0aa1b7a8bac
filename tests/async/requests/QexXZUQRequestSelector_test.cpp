/*
 * Checks the selectors that name the attributes a request asks for, and the factories that build
 * requests from them. The selector tests cover comparison, hashing, constructor defaults and a
 * null type. The factory test builds a bus, a policy and a connection request from one selector
 * array and compares their types, parameters and labels.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMAsyncRequestServices.h>
#include <havrel/QexXZUQRequestSelector.h>

namespace {

// True for exactly 32 hexadecimal digits, the length of a UUID written without dashes.
bool IsHexLabel(const QexUnicodeString& label) {
    if (label.str().size() != 32)
        return false;
    for (char c : label.str())
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

TEST(QexXZUQRequestSelector, EqualNamesCompareAndHashEqualWhateverTheKind) {
    const QexXZUQRequestSelector a(QexUloKeyString("length"), QexUloKind_Double);
    // Differs from the first selector in kind and in the multi flag but has the same name.
    // Equality and hash must agree on this, or a hashed container would treat equal selectors as
    // different.
    const QexXZUQRequestSelector b(QexUloKeyString("length"), QexUloKind_String, true);
    const QexXZUQRequestSelector c(QexUloKeyString("name"), QexUloKind_String);
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(a.Hash(), b.Hash());
    // Only the sign of the result counts: "length" comes before "name", so the result is negative
    // this way and positive the other way round.
    EXPECT_LT(a.Compare(c), 0);
    EXPECT_GT(c.Compare(a), 0);
}

TEST(QexXZUQRequestSelector, ConstructorsSetTheirDefaults) {
    const QexXZUQRequestSelector plain;
    EXPECT_FALSE(plain.IsMulti());
    EXPECT_TRUE(plain.IsAcceptEmpty());
    EXPECT_EQ(plain.GetAttrKind(), QexUloKind_String);
    const QexXZUQRequestSelector named(QexUloKeyString("tags"), QexUloKind_String, true);
    EXPECT_TRUE(named.IsMulti());
    EXPECT_EQ(named.GetExposedName(), "tags");
    EXPECT_EQ(named.GetTCLName(), "tags");
    // The multi flag alone does not produce a dot-size name; it stays empty for "tags".
    EXPECT_TRUE(named.GetTCLNameDotSize().IsEmpty());
    // The longest constructor takes its flags from the caller, so accepting empty values is off
    // here although a default-built selector has it on.
    const QexXZUQRequestSelector full(QexUloKeyString("type"), QexUloKind_Integer, false, false, false, false,
                                      QexUloAny());
    EXPECT_FALSE(full.IsAcceptEmpty());
    EXPECT_EQ(full.GetAttrKind(), QexUloKind_Integer);
}

TEST(QexXZUQRequestSelector, ANullTypeFailsItsCheckAndKeepsNoKind) {
    QexCheckCapture checks;
    // The null type fails one check, but the object is still built: it keeps its name, and its
    // kind is Invalid instead of the String that the default constructor sets.
    const QexXZUQRequestSelector s(nullptr, QexUloKeyString("name"));
    EXPECT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(s.GetAttrKind(), QexUloKind_Invalid);
    EXPECT_EQ(s.GetExposedName(), "name");
}

TEST(QexXZUQRequestFactories, RequestsWithSelectorsGetTheirOwnLabels) {
    QexUloArray<QexXZUQRequestSelector> selectors;
    selectors.Append(QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double));
    QexXZUQRequestQueryBus* bus = nullptr;
    QexUloArray<QexUuid> ids;
    ids.Append(QexUuid());
    ASSERT_EQ(QexPLMAsyncRequestServices::RequestQueryBusFactory(&bus, selectors, ids, "name == 'x'"), S_OK);
    QexUloSR<QexXZUQRequestQueryBus> b;
    // The factory returns a raw pointer through its out parameter, and Attach hands it to the
    // smart pointer that holds it for the rest of the test.
    b.Attach(bus);
    QexXZUQRequestListPolicy* policy = nullptr;
    ASSERT_EQ(QexPLMAsyncRequestServices::RequestListPolicyFactory(&policy, selectors), S_OK);
    QexUloSR<QexXZUQRequestListPolicy> p;
    p.Attach(policy);
    QexXZUQRequestQueryConn* conn = nullptr;
    ASSERT_EQ(QexPLMAsyncRequestServices::RequestQueryConnFactory(&conn, selectors, {}, ""), S_OK);
    QexUloSR<QexXZUQRequestQueryConn> c;
    c.Attach(conn);
    EXPECT_EQ(b->GetType(), QueryBus);
    EXPECT_EQ(p->GetType(), ListPolicy);
    EXPECT_EQ(c->GetType(), QueryConn);
    EXPECT_EQ(b->ObjectIds.Size(), 1);
    EXPECT_EQ(b->WhereClause, "name == 'x'");
    EXPECT_TRUE(b->TypeName.IsEmpty());
    EXPECT_EQ(b->GetAnswerFormat(), 2);
    EXPECT_TRUE(IsHexLabel(b->GetLabel())) << b->GetLabel().str();
    EXPECT_TRUE(IsHexLabel(p->GetLabel()));
    // Labels must differ even between requests built from the same selectors, since a label is
    // what ties returned rows to their request.
    EXPECT_NE(b->GetLabel(), p->GetLabel());
    EXPECT_NE(b->GetLabel(), c->GetLabel());
    // A label set by the caller replaces the generated one.
    b->SetLabel("mine");
    EXPECT_EQ(b->GetLabel(), "mine");
}

} // namespace
