/*
 * Checks the set of named connection parameters, the binary block it is streamed to, the
 * hexadecimal view of texts and the lists of parameter names. The security context and its UUID
 * can be read through getters of their own as well as by name, and both ways must agree after each
 * change, also between copies that share records. The helpers below create objects, stream them
 * and read blocks back, taking ownership of what the calls return. A block is untrusted input, so
 * the later tests cut it short or damage its counts and lengths and expect a refusal.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include <havrel/QexPLMConnectionParameterEnum.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <havrel/QexPLMHexaNormalView.h>
#include <qex/QexCheckCapture.h>

struct QexPLMHexaNormalViewPeer {
    static QexUnicodeString Hexa(const QexUnicodeString& text) {
        return QexPLMHexaNormalView::GetHexaView(text);
    }
    static QexUnicodeString Normal(const QexUnicodeString& hexa) {
        // Starts as "stale", so a conversion that does not write its output shows up in the
        // comparison.
        QexUnicodeString text("stale");
        QexPLMHexaNormalView::GetNormalView(hexa, text);
        return text;
    }
};

namespace {

using Params = QexUloSR<QexPLMConnectionParameters>;
using Bytes = std::vector<unsigned char>;

Params NewParams() {
    Params p;
    // Attach takes the object over without adding a reference. With an extra one the count would
    // never fall to zero and the object would leak.
    p.Attach(new QexPLMConnectionParameters);
    return p;
}

// A missing name records a failure but does not stop the test; the caller then compares against an
// empty text.
QexUnicodeString Value(const Params& p, const QexUnicodeString& name) {
    QexUnicodeString v;
    EXPECT_EQ(p->GetParameterValue(name, &v), S_OK) << name.str();
    return v;
}

Bytes Stream(const Params& p) {
    // Starts as an address that cannot be a real block, so the call has to write the output
    // itself. Left alone, it would be deleted below as if it were one.
    QexBinary* block = reinterpret_cast<QexBinary*>(1);
    EXPECT_EQ(QexPLMConnectionParameters::StreamParameters(p.Get(), &block), S_OK);
    // StreamParameters hands over a new block that the caller has to delete.
    std::unique_ptr<QexBinary> owned(block);
    return owned ? Bytes(owned->Bytes().begin(), owned->Bytes().end()) : Bytes();
}

HRESULT Unstream(const Bytes& bytes, Params& out) {
    const QexBinary block(bytes.data(), bytes.size());
    QexPLMConnectionParameters* p = reinterpret_cast<QexPLMConnectionParameters*>(1);
    const HRESULT hr = QexPLMConnectionParameters::UnstreamParameters(&block, &p);
    // Attached even when the call fails, so UnstreamParameters must set the pointer to null on
    // failure. Otherwise the smart pointer would take the address 1 for an object.
    out.Attach(p);
    return hr;
}

// A streamed block holds parameter names as text, so changing one of these constants would make
// the parameter unreachable in blocks written before.
TEST(QexPLMConnectionParameters, KeyConstantsHoldTheirTexts) {
    const std::pair<const QexUnicodeString*, const char*> keys[] = {
        {&AUTHENT_PASSWORD, "Authentification.Password"},
        {&AUTHENT_USER, "Authentification.User"},
        {&CUR_ORG, "cur_org"},
        {&CUR_PRJ, "cur_prj"},
        {&CUR_ROLE, "cur_role"},
        {&DB_AUTHENT_USER, "Db.Authentification.User"},
        {&ENV_DATASOURCE, "Environment.DataSource"},
        {&ENV_SERVERNAME, "Environment.ServerName"},
        {&ENV_SERVERPORT, "Environment.ServerPort"},
        {&ENV_SERVERPROTOCOL, "Environment.ServerProtocol"},
        {&ENV_URI, "Environment.URI"},
        {&LOGIN_TICKET, "Security.LoginTicket"},
        {&TARVIKURL, "TarvikUrl"},
        {&PHYSREPO_ID, "PhysRepo.Id"},
        {&PHYSREPO_NAME, "PhysRepo.Name"},
        {&PLMLEVEL_MAJOR, "ServerVersion.Major"},
        {&PLMLEVEL_MINOR, "ServerVersion.Minor"},
        {&PLMONLINEINSTANCE, "OnlineInstance"},
        {&PLMSERVERTYPE, "ServerInstalledType"},
        {&SECURITYLOCATION, "Security.Location"},
        {&SECURITYTOKEN, "SecurityToken"},
        {&SECURITY_CONTEXT, "Security.Context"},
        {&SECURITY_CONTEXT_UUID, "SECURITY_CONTEXT_UUID"},
        {&SESSION_ID, "Session.Id"},
        {&S_YORVELURL, "YorvelUrl"},
        {&N9PROVIDERLEVEL, "N9ProviderLevel"},
        {&ZNDRSAVEMAXSIZE, "ZNDRSaveMaxSize"},
    };
    for (const auto& [constant, text] : keys)
        EXPECT_EQ(*constant, text);
}

// Each way of changing the context by name has to update the getter too: adding a value, adding
// the bare name, removing and switching.
TEST(QexPLMConnectionParameters, SecurityContextMirrorsFollowTheirParameters) {
    const Params p = NewParams();
    ASSERT_EQ(p->AddParameterValue(SECURITY_CONTEXT, "R.O.P"), S_OK);
    ASSERT_EQ(p->AddParameterValue(SECURITY_CONTEXT_UUID, "U1"), S_OK);
    EXPECT_EQ(p->GetSecurityContextValue(), "R.O.P");
    EXPECT_EQ(p->GetSecurityContextUuidValue(), "U1");

    EXPECT_EQ(p->RemoveParameter(SECURITY_CONTEXT), S_OK);
    EXPECT_EQ(p->GetSecurityContextValue(), "");
    // Removing the context leaves the UUID alone; they are two independent parameters.
    EXPECT_EQ(p->GetSecurityContextUuidValue(), "U1");
    EXPECT_EQ(p->RemoveParameter(SECURITY_CONTEXT), E_FAIL);

    ASSERT_EQ(p->AddParameterValue(SECURITY_CONTEXT, "R"), S_OK);
    ASSERT_EQ(p->AddParameter(SECURITY_CONTEXT), S_OK);
    EXPECT_EQ(Value(p, SECURITY_CONTEXT), "");
    EXPECT_EQ(p->GetSecurityContextValue(), "");

    EXPECT_EQ(p->SwitchSecurityContext("R2"), S_OK);
    EXPECT_EQ(p->GetSecurityContextValue(), "R2");
    const Params empty = NewParams();
    // Switching only replaces an existing context. Without one it fails and creates no parameter,
    // as the size of 0 shows.
    EXPECT_EQ(empty->SwitchSecurityContext("R2"), E_FAIL);
    EXPECT_EQ(empty->Size(), 0);
}

TEST(QexPLMConnectionParameters, AddingAnExistingNameEmptiesItsValueButKeepsItsAuthorizedValues) {
    const Params p = NewParams();
    ASSERT_EQ(p->AddParameterValue("Mode", "fast"), S_OK);
    ASSERT_EQ(p->AddParameterAuthorizedValues("Mode", {"fast", "slow"}), S_OK);
    ASSERT_EQ(p->AddParameter("Mode"), S_OK);
    EXPECT_EQ(p->Size(), 1);
    EXPECT_EQ(Value(p, "Mode"), "");
    QexListValQexUnicodeString values{"stale"};
    EXPECT_EQ(p->GetParameterAuthorizedValues("Mode", &values), S_OK);
    // The list is replaced, so "stale" is gone. ListParameters behaves differently and appends to
    // what the list already holds.
    EXPECT_EQ(values, (QexListValQexUnicodeString{"fast", "slow"}));
}

TEST(QexPLMConnectionParameters, RefusesNullOutputsAndUnknownNames) {
    const Params p = NewParams();
    p->AddParameterValue("Known", "v");
    QexUnicodeString text("kept");
    QexListValQexUnicodeString list{"kept"};
    EXPECT_EQ(p->GetParameterValue("Known", nullptr), E_INVALIDARG);
    EXPECT_EQ(p->GetParameterValue("Unknown", &text), E_FAIL);
    // A failed read leaves the output as it was, so a caller can put a default in it beforehand.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(p->GetParameterAuthorizedValues("Known", nullptr), E_INVALIDARG);
    EXPECT_EQ(p->GetParameterAuthorizedValues("Unknown", &list), E_FAIL);
    EXPECT_EQ(p->AddParameterAuthorizedValues("Unknown", {"x"}), E_FAIL);
    EXPECT_EQ(p->RemoveParameter("Unknown"), E_FAIL);
    EXPECT_EQ(p->ListParameters(nullptr), E_INVALIDARG);
    EXPECT_EQ(p->ListEmptyParameters(nullptr), E_INVALIDARG);
    EXPECT_EQ(list, (QexListValQexUnicodeString{"kept"}));
}

TEST(QexPLMConnectionParameters, ListsAppendNamesAndEmptyOnes) {
    const Params p = NewParams();
    p->AddParameterValue("A", "1");
    p->AddParameter("B");
    p->AddParameterValue("C", "");
    QexListValQexUnicodeString all{"first"};
    ASSERT_EQ(p->ListParameters(&all), S_OK);
    EXPECT_EQ(all, (QexListValQexUnicodeString{"first", "A", "B", "C"}));
    QexListValQexUnicodeString empty;
    ASSERT_EQ(p->ListEmptyParameters(&empty), S_OK);
    // A parameter added with an empty value counts as empty just like one added without a value.
    EXPECT_EQ(empty, (QexListValQexUnicodeString{"B", "C"}));
}

struct SecurityCase {
    const char* context;
    const char* role;
    const char* organization;
    const char* project;
    HRESULT hr;
};

void PrintTo(const SecurityCase& c, std::ostream* os) {
    *os << c.context << " " << c.role << "." << c.organization << "." << c.project;
}

class SecurityInfos : public testing::TestWithParam<SecurityCase> {};

TEST_P(SecurityInfos, ContextMustMatchRoleOrganizationAndProject) {
    const SecurityCase& c = GetParam();
    QexCheckCapture checks;
    const Params p = NewParams();
    EXPECT_EQ(p->SetSecurityInfos("user", c.context, "uuid", c.role, c.organization, c.project), c.hr);
    // A refused call stores nothing, not even the user, and fails exactly one check.
    if (FAILED(c.hr)) {
        EXPECT_EQ(p->Size(), 0);
        EXPECT_EQ(checks.Failed().size(), 1u);
        return;
    }
    EXPECT_TRUE(checks.Failed().empty());
    EXPECT_EQ(Value(p, AUTHENT_USER), "user");
    EXPECT_EQ(p->GetSecurityContextValue(), c.context);
    EXPECT_EQ(p->GetSecurityContextUuidValue(), "uuid");
    EXPECT_EQ(Value(p, CUR_ROLE), c.role);
    EXPECT_EQ(Value(p, CUR_ORG), c.organization);
    EXPECT_EQ(Value(p, CUR_PRJ), c.project);
    QexUnicodeString user, context, uuid, role, organization, project;
    EXPECT_EQ(p->GetSecurityInfos(user, context, uuid, role, organization, project), S_OK);
    EXPECT_EQ(context, c.context);
    EXPECT_EQ(uuid, "uuid");
}

// The context must be "role.organization.project" when both organization and project are given,
// and the role alone when either is empty. So "R" passes with an organization but no project,
// while "R..P" is refused for a missing organization.
INSTANTIATE_TEST_SUITE_P(
    Contexts, SecurityInfos,
    testing::Values(SecurityCase{"R.O.P", "R", "O", "P", S_OK},
                    SecurityCase{"R", "R", "O", "P", E_UNEXPECTED}, SecurityCase{"R", "R", "", "P", S_OK},
                    SecurityCase{"R", "R", "O", "", S_OK}, SecurityCase{"R..P", "R", "", "P", E_UNEXPECTED},
                    SecurityCase{"R.O.P", "R", "", "", E_UNEXPECTED}, SecurityCase{"", "", "", "", S_OK}));

// Once a user is set, later calls may change everything else but not the user. The call for "bob"
// is refused as a whole: role, context and UUID keep the values of the second call.
TEST(QexPLMConnectionParameters, SecurityInfosKeepTheFirstUser) {
    const Params p = NewParams();
    ASSERT_EQ(p->SetSecurityInfos("alice", "R", "u1", "R", "", ""), S_OK);
    EXPECT_EQ(p->SetSecurityInfos("alice", "S.O.P", "u2", "S", "O", "P"), S_OK);
    EXPECT_EQ(p->GetSecurityContextValue(), "S.O.P");
    QexCheckCapture checks;
    EXPECT_EQ(p->SetSecurityInfos("bob", "T", "u3", "T", "", ""), E_UNEXPECTED);
    EXPECT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(Value(p, AUTHENT_USER), "alice");
    EXPECT_EQ(p->GetSecurityContextValue(), "S.O.P");
    EXPECT_EQ(p->GetSecurityContextUuidValue(), "u2");
    EXPECT_EQ(Value(p, CUR_ROLE), "S");
}

TEST(QexPLMConnectionParameters, GetSecurityInfosReportsAnInconsistentContextAndKeepsMissingOutputs) {
    const Params p = NewParams();
    p->AddParameterValue(SECURITY_CONTEXT, "R.O.P");
    p->AddParameterValue(CUR_ROLE, "R");
    p->AddParameterValue(CUR_ORG, "O");
    QexUnicodeString user("u"), context, uuid("kept"), role, organization, project("P");
    // There is no parameter for the user, the UUID or the project, so these outputs keep what the
    // caller put in. The context R.O.P agrees with R, O and the kept "P".
    EXPECT_EQ(p->GetSecurityInfos(user, context, uuid, role, organization, project), S_OK);
    EXPECT_EQ(user, "u");
    EXPECT_EQ(uuid, "kept");

    p->AddParameterValue(CUR_PRJ, "Q");
    QexCheckCapture checks;
    // The stored project "Q" no longer fits the context R.O.P. The outputs are filled in all the
    // same, so the caller can see the values that disagree.
    EXPECT_EQ(p->GetSecurityInfos(user, context, uuid, role, organization, project), E_UNEXPECTED);
    EXPECT_EQ(project, "Q");
    EXPECT_EQ(checks.Failed().size(), 1u);
}

// A copy has its own set of names but shares the records that existed when it was made. A changed
// value is therefore seen through both objects, while a name added later is not.
TEST(QexPLMConnectionParameters, CopiesShareRecordsAndTheirSecurityContext) {
    const Params a = NewParams();
    a->AddParameterValue(SECURITY_CONTEXT, "R1");
    Params b;
    b.Attach(new QexPLMConnectionParameters(*a));
    a->AddParameterValue(SECURITY_CONTEXT, "R2");
    a->AddParameterValue("Later", "x"); // a new record is the original's only
    EXPECT_EQ(Value(b, SECURITY_CONTEXT), "R2");
    // The getter has to follow the shared record. A text of its own in each object would still say
    // "R1" here.
    EXPECT_EQ(b->GetSecurityContextValue(), "R2");
    EXPECT_EQ(b->Size(), 1);

    const Params c = NewParams();
    *c = *b;
    b->SwitchSecurityContext("R3");
    // The assigned object joins the same sharing, so one switch through b shows in a, b and c.
    EXPECT_EQ(c->GetSecurityContextValue(), "R3");
    EXPECT_EQ(a->GetSecurityContextValue(), "R3");
}

// A block is a count of parameters, then for each one its name, the number of authorized values,
// those values and the value itself. Counts and lengths take four bytes, highest byte first, and a
// length stands before each text.
TEST(QexPLMConnectionParameters, StreamsBigEndianCountsAndLengths) {
    EXPECT_EQ(Stream(NewParams()), (Bytes{0, 0, 0, 0}));

    const Params one = NewParams();
    one->AddParameterValue("a", "xy");
    // 19 bytes: 4 for the count, 4 + 1 for the name, 4 for zero authorized values and 4 + 2 for
    // the value.
    EXPECT_EQ(Stream(one), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0, 2, 'x', 'y'}));

    const Params listed = NewParams();
    listed->AddParameter("b");
    listed->AddParameterAuthorizedValues("b", {"p", "\xC3\xA9"});
    // Lengths count UTF-8 bytes, not characters: the one accented letter has length 2. The last
    // four zeros are the length of the empty value.
    EXPECT_EQ(Stream(listed), (Bytes{0, 0, 0, 1,   0, 0, 0, 1, 'b',  0,    0, 0, 2, 0,
                                     0, 0, 1, 'p', 0, 0, 0, 2, 0xC3, 0xA9, 0, 0, 0, 0}));

    QexBinary* block = reinterpret_cast<QexBinary*>(1);
    EXPECT_EQ(QexPLMConnectionParameters::StreamParameters(nullptr, &block), E_INVALIDARG);
    // The output is set to null even when the arguments are refused, so a caller may delete it
    // without looking at the result.
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(QexPLMConnectionParameters::StreamParameters(one.Get(), nullptr), E_INVALIDARG);
}

TEST(QexPLMConnectionParameters, StreamThenUnstreamGivesEverythingBack) {
    const Params p = NewParams();
    p->SetSecurityInfos("user", "R.O.P", "uuid", "R", "O", "P");
    p->AddParameterValue(AUTHENT_PASSWORD, "s3cr\xC3\xA8t");
    p->AddParameterValue(ENV_SERVERPORT, "8080");
    p->AddParameterAuthorizedValues(ENV_SERVERPORT, {"80", "8080"});
    p->AddParameter("Empty");
    const Bytes bytes = Stream(p);

    Params back;
    ASSERT_EQ(Unstream(bytes, back), S_OK);
    ASSERT_TRUE(back);
    // The new object comes with one reference, which Attach took over; any other count would mean
    // a leak or an early deletion.
    EXPECT_EQ(back->GetRefCount(), 1u);
    QexListValQexUnicodeString names, backNames;
    p->ListParameters(&names);
    back->ListParameters(&backNames);
    EXPECT_EQ(backNames, names);
    for (const QexUnicodeString& name : names) {
        EXPECT_EQ(Value(back, name), Value(p, name)) << name.str();
        QexListValQexUnicodeString values, backValues;
        p->GetParameterAuthorizedValues(name, &values);
        back->GetParameterAuthorizedValues(name, &backValues);
        EXPECT_EQ(backValues, values) << name.str();
    }
    EXPECT_EQ(back->GetSecurityContextValue(), "R.O.P");
    EXPECT_EQ(back->GetSecurityContextUuidValue(), "uuid");
    // Streaming the result again must give the same bytes, which also covers the order of the
    // parameters and of their authorized values.
    EXPECT_EQ(Stream(back), bytes);

    Params empty;
    ASSERT_EQ(Unstream({0, 0, 0, 0}, empty), S_OK);
    EXPECT_EQ(empty->Size(), 0);
}

// The first "k" has the authorized value "a" and the value "1", the second has none and "2". The
// later one replaces the list as well, unlike AddParameter, which keeps the list of a name it
// already knows.
TEST(QexPLMConnectionParameters, UnstreamRepeatedNameKeepsTheLastValueAndList) {
    const Bytes bytes = {0, 0, 0, 2,                                                    //
                         0, 0, 0, 1, 'k', 0, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 1, '1', //
                         0, 0, 0, 1, 'k', 0, 0, 0, 0, 0, 0, 0, 1, '2'};
    Params p;
    ASSERT_EQ(Unstream(bytes, p), S_OK);
    EXPECT_EQ(p->Size(), 1);
    EXPECT_EQ(Value(p, "k"), "2");
    QexListValQexUnicodeString values{"stale"};
    p->GetParameterAuthorizedValues("k", &values);
    EXPECT_TRUE(values.IsEmpty());
}

TEST(QexPLMConnectionParameters, UnstreamRefusesEveryTruncationOfAValidBlock) {
    const Params p = NewParams();
    p->AddParameterValue("name", "value");
    p->AddParameterAuthorizedValues("name", {"value", "other"});
    p->AddParameterValue("second", "2");
    const Bytes bytes = Stream(p);
    // Tries each shorter length, starting with an empty block that lacks even the count. A cut
    // right after the first parameter is refused too, because the count still promises two.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Params out;
        EXPECT_EQ(Unstream(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)), out), E_FAIL) << n;
        // A failure gives no object at all, not one with the parameters read so far.
        EXPECT_FALSE(out) << n;
    }
}

struct BadBlock {
    const char* what;
    Bytes bytes;
    HRESULT hr;
    int size = 0; // parameters read when the block is accepted
};

void PrintTo(const BadBlock& c, std::ostream* os) {
    *os << c.what;
}

class UnstreamBlocks : public testing::TestWithParam<BadBlock> {};

TEST_P(UnstreamBlocks, NeverReadsPastTheBlock) {
    Params out;
    EXPECT_EQ(Unstream(GetParam().bytes, out), GetParam().hr) << GetParam().what;
    // An object must come back exactly when the call succeeds, so neither a success without an
    // object nor a failure with one gets past this line.
    ASSERT_EQ(static_cast<bool>(out), SUCCEEDED(GetParam().hr));
    if (out) {
        EXPECT_EQ(out->Size(), GetParam().size);
    }
}

// A negative parameter count reads as zero, but a negative length or value count further in is
// refused. 0x7FFFFFFF is the largest int: adding it to a position would overflow, so a bounds
// check has to compare it with the bytes that are left.
INSTANTIATE_TEST_SUITE_P(
    Blocks, UnstreamBlocks,
    testing::Values(
        BadBlock{"negative count gives an empty object", {0xFF, 0xFF, 0xFF, 0xFF}, S_OK},
        BadBlock{"negative count before more bytes", {0x80, 0, 0, 0, 0, 0, 0, 1, 'a'}, S_OK},
        BadBlock{"huge count", {0x7F, 0xFF, 0xFF, 0xFF}, E_FAIL},
        BadBlock{"negative name length", {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE}, E_FAIL},
        BadBlock{"name length past the end", {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}, E_FAIL},
        BadBlock{"negative value count", {0, 0, 0, 1, 0, 0, 0, 1, 'a', 0x80, 0, 0, 0}, E_FAIL},
        BadBlock{"value count past the end", {0, 0, 0, 1, 0, 0, 0, 1, 'a', 0x7F, 0xFF, 0xFF, 0xFF}, E_FAIL},
        BadBlock{
            "value length past the end", {0, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0, 9, 'x'}, E_FAIL},
        // The block holds N parameters; what follows them is not read.
        BadBlock{"bytes after the last parameter",
                 {0, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 S_OK,
                 1},
        BadBlock{"bytes after an empty count", {0, 0, 0, 0, 0}, S_OK}));

TEST(QexPLMConnectionParameters, UnstreamRefusesNullArguments) {
    const QexBinary block;
    QexPLMConnectionParameters* p = reinterpret_cast<QexPLMConnectionParameters*>(1);
    EXPECT_EQ(QexPLMConnectionParameters::UnstreamParameters(nullptr, &p), E_INVALIDARG);
    // A null block still resets the output pointer, as StreamParameters does with its own.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(QexPLMConnectionParameters::UnstreamParameters(&block, nullptr), E_INVALIDARG);
}

struct ViewCase {
    const char* hexa;
    const char* normal;
    // Whether the conversion is expected to fail one check in addition to returning its input.
    bool reported;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "\"" << c.hexa << "\"";
}

class HexaNormalView : public testing::TestWithParam<ViewCase> {};

TEST_P(HexaNormalView, DecodesOrKeepsTheViewWithoutReportingIt) {
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMHexaNormalViewPeer::Normal(GetParam().hexa), GetParam().normal);
    const auto failed = checks.Failed();
    ASSERT_EQ(failed.size(), GetParam().reported ? 1u : 0u);
    if (GetParam().reported) {
        // The condition is compared whole, so it must end after the method's name and may not
        // contain the text that could not be decoded.
        EXPECT_EQ(failed[0].condition, "***ERROR*** QexPLMHexaNormalView::GetNormalView: ");
    }
}

// A text that cannot be decoded comes back whole: "78zz" does not become "x" for its valid first
// pair. Digits are accepted in either case, and a single character such as "7" is kept without a
// report.
INSTANTIATE_TEST_SUITE_P(Views, HexaNormalView,
                         testing::Values(ViewCase{"", "", false}, ViewCase{"7", "7", false},
                                         ViewCase{"7879", "xy", false}, ViewCase{"c3A9", "\xC3\xA9", false},
                                         ViewCase{"787", "787", true}, ViewCase{"78zz", "78zz", true}));

TEST(QexPLMHexaNormalView, HexaViewIsTwoUpperCaseDigitsPerUtf8Byte) {
    EXPECT_EQ(QexPLMHexaNormalViewPeer::Hexa(""), "");
    // The letter x is the byte 78 and the accented letter the two bytes C3 and A9, so two
    // characters give six digits.
    EXPECT_EQ(QexPLMHexaNormalViewPeer::Hexa("x\xC3\xA9"), "78C3A9");
    EXPECT_EQ(QexPLMHexaNormalViewPeer::Normal(QexPLMHexaNormalViewPeer::Hexa("p@ss")), "p@ss");
}

TEST(QexPLMConnectionParameterEnum, ListsTheParametersOfAPLM1Connection) {
    EXPECT_EQ(QexPLMConnectionParameterEnum::s().ListMandatoryParametersOnPLM1(),
              (QexListValQexUnicodeString{"Environment.ServerName", "Environment.ServerProtocol",
                                          "Environment.ServerPort", "Environment.URI", "Security.Context",
                                          "N9ProviderLevel", "SECURITY_CONTEXT_UUID"}));
    EXPECT_EQ(QexPLMConnectionParameterEnum::s().ListOptionalParametersOnPLM1(),
              (QexListValQexUnicodeString{"Security.Location", "OnlineInstance"}));
    // Every call of s() must refer to the same object, so comparing the addresses of two calls is
    // enough.
    EXPECT_EQ(&QexPLMConnectionParameterEnum::s(), &QexPLMConnectionParameterEnum::s());
}

} // namespace
