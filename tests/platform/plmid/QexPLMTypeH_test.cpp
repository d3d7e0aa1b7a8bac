/*
 * Tests type handles and type descriptors together with the functions that other code installs to
 * answer for them. Fake functions stand in for the resolver and the dictionary; each writes a line
 * to a shared log before it answers. Comparing the whole log shows which questions were passed on,
 * in which order, and which were settled without asking. Installed functions outlive a test, so
 * the fixture removes them after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexIAdpType.h>
#include <qex/QexPLMID.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexPLMTypeResolver.h>
#include <qex/QexUnicodeString.h>

namespace {

// A stand-in for the metadata model's type objects: handles only pass the pointer through.
int g_typeObject;
// Only the address may be compared. What it points at is an int, so nothing may use it as a real
// type object.
QexPLMType* const kType = reinterpret_cast<QexPLMType*>(&g_typeObject);

struct Asked {
    std::vector<std::string> calls;
};
// Shared by all the fake functions and emptied before each test.
Asked g_asked;

// Gives "Known@PLM1" with a repository; a null repository leaves nothing after the sign, as in
// "Known@".
std::string Key(const QexPLMTypeId& id, const QexPLMRepositoryName& repository) {
    return std::string(id.GetName()) + "@" + repository.str();
}

HRESULT Resolve(const QexPLMTypeId& id, const QexPLMRepositoryName& repository, QexPLMType** out) {
    // Logged before the answer is chosen, so failed lookups appear too.
    g_asked.calls.push_back("resolve " + Key(id, repository));
    *out = id.GetName() == "Known" ? kType : nullptr;
    return *out ? S_OK : E_FAIL;
}

void Reset(const QexPLMTypeId& id) {
    g_asked.calls.push_back("reset " + std::string(id.GetName()));
}

HRESULT KindOf(const QexPLMTypeId& id, const QexPLMRepositoryName& repository, std::string_view name) {
    g_asked.calls.push_back("kind " + Key(id, repository) + " " + std::string(name));
    // S_FALSE is the answer "no", which callers must tell apart from E_FAIL, the lack of an
    // answer. Both S_OK and S_FALSE pass a SUCCEEDED test.
    return name == "Parent" ? S_OK : S_FALSE;
}

HRESULT IRPC(const QexPLMTypeId& id, const QexPLMRepositoryName& repository) {
    g_asked.calls.push_back("irpc " + Key(id, repository));
    return S_OK;
}

QexIAdpType* g_adapter = nullptr;
HRESULT AdpTypeOf(const QexPLMTypeId& id, const QexPLMRepositoryName& repository, QexIAdpType** out) {
    g_asked.calls.push_back("adapter " + Key(id, repository));
    *out = id.GetName() == "Known" ? g_adapter : nullptr;
    if (!*out)
        return E_FAIL;
    // The caller gets a reference of its own and has to release it. None is added on the failing
    // path above.
    g_adapter->AddRef();
    return S_OK;
}

class QexPLMTypeHTest : public testing::Test {
protected:
    void SetUp() override { g_asked = {}; }
    // Installs empty sets of functions. The tests that begin by expecting E_FAIL or null without a
    // resolver would otherwise meet the fakes of an earlier test.
    void TearDown() override {
        QexPLMInstallTypeResolver({});
        QexPLMInstallTypeDictionaryHooks({});
    }
    const QexPLMRepositoryName repo{"PLM1"};
};

TEST_F(QexPLMTypeHTest, HandlesFromIdentifiersNamesAndPLMIDs) {
    const QexPLMTypeId id(QexPLMTypeId_ClassifClass, "Part");
    EXPECT_TRUE(QexPLMTypeH().IsNull());
    EXPECT_TRUE(QexPLMTypeH(QexPLMTypeId_Null, repo).IsNull());
    EXPECT_TRUE(QexPLMTypeH("").IsNull());
    EXPECT_TRUE(QexPLMTypeH(QexPLMID_Null).IsNull());
    // A bare name stands for the classification Any and no repository.
    EXPECT_EQ(QexPLMTypeH("Part"), QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifAny, "Part")));
    // The repository counts in the equality of handles, even when the type identifiers match.
    EXPECT_NE(QexPLMTypeH(id), QexPLMTypeH(id, repo));

    QexPLMID_Any physical;
    ASSERT_EQ(physical.FromString("0123456789ABCDEF0123456789ABCDEF"), S_OK);
    QexPLMID_Simple simple;
    ASSERT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(repo, 1, id, physical, physical, physical, simple),
              S_OK);
    const QexPLMTypeH fromId{QexPLMID(simple)};
    EXPECT_EQ(fromId, QexPLMTypeH(id, repo));
    QexPLMTypeId out;
    EXPECT_EQ(fromId.GetPLMTypeId(out), S_OK);
    EXPECT_EQ(out, id);
    EXPECT_EQ(fromId.GetRepositoryName(), repo);
    // The output still holds the identifier from the call above; the failure clears it.
    EXPECT_EQ(QexPLMTypeH().GetPLMTypeId(out), E_FAIL);
    EXPECT_TRUE(out.IsNull());
}

TEST_F(QexPLMTypeHTest, ResolutionGoesThroughTheInstalledResolver) {
    // Starts filled, so the null below shows that a failed call resets the output.
    QexPLMType* type = kType;
    EXPECT_EQ(QexPLMTypeH("Known").GetPLMType(&type), E_FAIL);
    EXPECT_EQ(type, nullptr);
    QexPLMTypeIdResetCachePLMType(QexPLMTypeId(QexPLMTypeId_ClassifAny, "Known")); // no resolver: nothing

    // Installing returns the functions that were there before: none at first, and Resolve when the
    // empty set is installed at the end of the test.
    EXPECT_EQ(QexPLMInstallTypeResolver({Resolve, Reset}).Resolve, nullptr);
    EXPECT_EQ(QexPLMTypeH("Known", repo).GetPLMType(&type), S_OK);
    EXPECT_EQ(type, kType);
    EXPECT_EQ(QexPLMTypeH("Known").GivePLMType(), kType);
    EXPECT_EQ(QexPLMTypeH("Other").GivePLMType(), nullptr);
    EXPECT_EQ(QexPLMTypeH().GetPLMType(&type), E_FAIL); // the null handle is not asked
    EXPECT_EQ(QexPLMTypeH("Known").GetPLMType(nullptr), E_INVALIDARG);
    QexPLMTypeIdResetCachePLMType(QexPLMTypeId(QexPLMTypeId_ClassifAny, "Known"));
    // Four entries for the calls since the installation: the null handle and the null output
    // pointer were turned down without reaching the resolver.
    EXPECT_EQ(g_asked.calls, (std::vector<std::string>{"resolve Known@PLM1", "resolve Known@",
                                                       "resolve Other@", "reset Known"}));
    EXPECT_EQ(QexPLMInstallTypeResolver({}).Resolve, &Resolve);
    EXPECT_EQ(QexPLMTypeH("Known").GivePLMType(), nullptr);
}

TEST_F(QexPLMTypeHTest, AdapterInterfaceComesFromTheResolver) {
    EXPECT_EQ(QexPLMTypeH("Known").GetIAdpType(), nullptr); // no resolver
    // The test owns this first reference. The resolver adds a second for the caller, which is
    // released after the comparison, so the final Release must return 0; a higher number would
    // mean a leaked reference.
    g_adapter = new QexIAdpType;
    QexPLMTypeResolver resolver;
    // Sets this one function by name and leaves the others of the resolver at their defaults.
    resolver.AdpTypeOf = &AdpTypeOf;
    QexPLMInstallTypeResolver(resolver);
    QexIAdpType* got = QexPLMTypeH("Known", repo).GetIAdpType();
    EXPECT_EQ(got, g_adapter);
    if (got)
        got->Release();
    EXPECT_EQ(QexPLMTypeH("Other").GetIAdpType(), nullptr);
    EXPECT_EQ(QexPLMTypeH().GetIAdpType(), nullptr); // the null handle is not asked
    EXPECT_EQ(g_asked.calls, (std::vector<std::string>{"adapter Known@PLM1", "adapter Other@"}));
    EXPECT_EQ(g_adapter->Release(), 0u);
    g_adapter = nullptr;
}

TEST_F(QexPLMTypeHTest, DescriptorNamesWithoutTheDictionary) {
    QexUnicodeString name, package;
    const QexPLMTypeDescriptor triplet(QexPLMTypeId("PLMReference", "Modeler", "PLMCORE"));
    EXPECT_EQ(triplet.GetTypeName(name), S_OK);
    EXPECT_EQ(name, "PLMReference");
    EXPECT_EQ(triplet.GetPackageName(package), S_OK);
    EXPECT_EQ(package, "PLMCORE");
    const QexPLMTypeDescriptor shortForm("Part");
    EXPECT_EQ(shortForm.GetTypeName(name), S_OK);
    EXPECT_EQ(name, "Part");
    // A missing package is no failure: the call succeeds with an empty text, whereas the null type
    // below fails.
    EXPECT_EQ(shortForm.GetPackageName(package), S_OK);
    EXPECT_EQ(package, "");
    const QexPLMTypeDescriptor null{QexPLMTypeH()};
    EXPECT_EQ(null.GetTypeName(name), E_FAIL);
    // The name held "Part" before, so the failing call has cleared it.
    EXPECT_EQ(name, "");
    EXPECT_EQ(null.GetPackageName(package), E_FAIL);
}

TEST_F(QexPLMTypeHTest, DescriptorKindsComeFromTheDictionaryHooks) {
    const QexPLMTypeDescriptor part(QexPLMTypeId(QexPLMTypeId_ClassifClass, "Part"), repo);
    // Decided without the dictionary: a type is a kind of itself; null types are kinds of nothing.
    EXPECT_EQ(part.IsKindOf("Part"), S_OK);
    // The handle has neither the classification nor the repository of the descriptor, so the same
    // name is enough to be a kind of itself.
    EXPECT_EQ(part.IsKindOf(QexPLMTypeH("Part")), S_OK);
    EXPECT_EQ(part.IsKindOf(""), S_FALSE);
    EXPECT_EQ(part.IsKindOf(QexPLMTypeH()), S_FALSE);
    EXPECT_EQ(QexPLMTypeDescriptor(QexPLMTypeH()).IsKindOf("Part"), S_FALSE);
    // Anything else cannot be answered until the dictionary is there.
    EXPECT_EQ(part.IsKindOf("Parent"), E_FAIL);
    EXPECT_EQ(part.IsIRPCType(), E_FAIL);

    QexPLMInstallTypeDictionaryHooks({KindOf, IRPC});
    EXPECT_EQ(part.IsKindOf("Parent"), S_OK);
    // The name of the handle is what reaches the hook, and the hook's S_FALSE comes back
    // unchanged.
    EXPECT_EQ(part.IsKindOf(QexPLMTypeH("Stranger")), S_FALSE);
    EXPECT_EQ(part.IsIRPCType(), S_OK);
    EXPECT_EQ(QexPLMTypeDescriptor(QexPLMTypeH()).IsIRPCType(), E_FAIL);
    // The null descriptor left no entry: its IsIRPCType fails without asking the hook.
    EXPECT_EQ(g_asked.calls, (std::vector<std::string>{"kind Part@PLM1 Parent", "kind Part@PLM1 Stranger",
                                                       "irpc Part@PLM1"}));
}

} // namespace
