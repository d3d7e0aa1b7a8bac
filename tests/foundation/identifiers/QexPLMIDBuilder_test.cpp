/*
 * Takes QexPLMIDBuilder through its chained setters to Build, on success and on refusal. Build
 * first wants the physical, major and logical ids, then resolves the type through the adapter's
 * metadata service, and only then fills in the identifier. The fixture therefore installs a core
 * dictionary before each case, and the cases check result codes, recorded adapter calls and the
 * finished identifier. One last case needs no adapter and covers the repository helper for a null
 * identifier.
 */
#include "AdapterFixture.h"

#include <string>
#include <vector>

#include <havrel/QexPLMIDBuilder.h>
#include <havrel/QexPLMIDHelpers.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMID.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloHex.h>

namespace {

// Three different values, so that a swap between physical, major and logical id shows up. They are
// written in the form ToString returns, upper case without dashes, because the cases compare
// against it.
const char kPhysical[] = "0123456789ABCDEF0123456789ABCDEF";
const char kMajor[] = "11111111111111111111111111111111";
const char kLogical[] = "22222222222222222222222222222222";

QexUuid Uuid(const char* hex) {
    // Starts from the null id so that the value is defined before HexToUuid fills it; callers pass
    // 32 hex digits.
    QexUuid id = QexUuid::Null();
    QexUlo::HexToUuid(hex, id, 0);
    return id;
}

// The types come from the core dictionary through the stand-in adapter's metadata service.
class QexPLMIDBuilderTest : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        std::string message;
        // A fatal failure here keeps GoogleTest from running the test body, so no case works
        // without its types; message tells why the installation failed.
        ASSERT_TRUE(
            QexDicTesting::InstallFile(std::string(HAVREL_TEST_DATA_DIR) + "/dictionary/core.json", &message))
            << message;
    }
};

TEST_F(QexPLMIDBuilderTest, EveryUuidMustBeSetThenTheTypeNamed) {
    QexCheckCapture checks;
    QexPLMID id;
    // One builder serves all three attempts: the setters change it and return it for chaining, so
    // ids set earlier still count later.
    QexPLMIDBuilder builder;
    EXPECT_EQ(builder.Build(id), E_UNEXPECTED);
    // The major id is still missing, and two ids out of three give the same result as none.
    EXPECT_EQ(builder.SetPhysicalId(Uuid(kPhysical)).SetLogicalId(Uuid(kLogical)).Build(id), E_UNEXPECTED);
    // Now the ids are complete and the missing type decides, which changes the code to E_FAIL.
    EXPECT_EQ(builder.SetMajorId(Uuid(kMajor)).Build(id), E_FAIL);
    EXPECT_TRUE(id.IsNull());
    // These refusals come before the metadata service is needed, so no adapter was created.
    EXPECT_EQ(Creations(), 0);
}

TEST_F(QexPLMIDBuilderTest, BuildsTheIdentifierOfAKnownType) {
    QexPLMID id;
    ASSERT_EQ(QexPLMIDBuilder()
                  .SetRepositoryName(QexPLMRepositoryName("TST"))
                  .SetClassification(QexPLMTypeId_ClassifClass)
                  .SetType("SampleProduct")
                  .SetPhysicalId(QexUnicodeString(kPhysical))
                  .SetMajorId(QexUnicodeString(kMajor))
                  .SetLogicalId(QexUnicodeString(kLogical))
                  .Build(id),
              S_OK);
    QexPLMID_Simple simple;
    ASSERT_EQ(id.AsSimple(simple), S_OK);
    EXPECT_EQ(simple.GetRepositoryName(), QexPLMRepositoryName("TST"));
    // No setter was called for the location; 1 is what the builder fills in.
    EXPECT_EQ(simple.GetRepositoryLocation(), 1);
    EXPECT_EQ(simple.GetTypeId(), QexPLMTypeId(QexPLMTypeId_ClassifClass, "SampleProduct"));
    EXPECT_EQ(simple.GetPhysicalId().ToString(), kPhysical);
    EXPECT_EQ(simple.GetMajorId().ToString(), kMajor);
    EXPECT_EQ(simple.GetLogicalId().ToString(), kLogical);
    EXPECT_EQ(QexPLMIDHelpers::GetRepositoryName(id), QexPLMRepositoryName("TST"));
    // The type the builder asked for is given back.
    QexPLMType* type = QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifClass, "SampleProduct")).GivePLMType();
    ASSERT_NE(type, nullptr);
    // A reference kept by Build would make this 3.
    EXPECT_EQ(type->GetRefCount(), 2u); // the metadata service's and ours
    type->Release();
}

TEST_F(QexPLMIDBuilderTest, TextThatIsNotAUuidLeavesTheIdentifier) {
    QexPLMID id;
    // Text that cannot be parsed is skipped without an error and the id set before it remains.
    // "2222" is valid hex but too short, so it does not replace kLogical either.
    ASSERT_EQ(QexPLMIDBuilder()
                  .SetType("SampleProduct")
                  .SetPhysicalId(Uuid(kPhysical))
                  .SetPhysicalId(QexUnicodeString("not a uuid"))
                  .SetMajorId(Uuid(kMajor))
                  .SetLogicalId(Uuid(kLogical))
                  .SetLogicalId(QexUnicodeString("2222"))
                  .Build(id),
              S_OK);
    EXPECT_EQ(id.GetPhysicalId().ToString(), kPhysical);
    EXPECT_EQ(id.GetLogicalId().ToString(), kLogical);
    QexPLMRepositoryName repository;
    EXPECT_EQ(id.GetRepositoryName(repository), S_OK);
    // No repository was named, so the builder's default is used.
    EXPECT_EQ(repository, QexPLMRepositoryName("PLM1"));
}

TEST_F(QexPLMIDBuilderTest, TypeUnknownToTheMetaDataIsTracedAndRefused) {
    QexCheckCapture checks;
    QexTraceCapture traces;
    QexPLMID id;
    EXPECT_EQ(QexPLMIDBuilder()
                  .SetType("Ghost")
                  .SetPhysicalId(Uuid(kPhysical))
                  .SetMajorId(Uuid(kMajor))
                  .SetLogicalId(Uuid(kLogical))
                  .Build(id),
              E_FAIL);
    EXPECT_TRUE(id.IsNull());
    const auto records = traces.XmlTraces();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].topic, "QexPLMIDBuilder::_GetTypeId");
    EXPECT_EQ(records[0].level, "Error");
    EXPECT_EQ(records[0].component, "ADP");
    // The case sets no classification, so the 7 is the builder's default.
    EXPECT_EQ(records[0].text, "Type unknown from metadata: Type Ghost, Classification: 7");
    // The whole call list is compared: the adapter is created once and asked once for the type,
    // with no second attempt.
    EXPECT_EQ(QexPLMAdapterTesting::Calls(),
              (std::vector<std::string>{"Adapter.Created", "MetaDataService.GetPLMType(Ghost)"}));
}

TEST_F(QexPLMIDBuilderTest, MissingMetaDataServiceIsTheBuildsFailure) {
    // Must come before Build, which is what triggers creating the adapter. The E_OUTOFMEMORY given
    // here does not reach the caller; Build answers E_FAIL.
    QexComponentTesting::RefuseCreation("QexPLMAdapter", E_OUTOFMEMORY);
    QexCheckCapture checks;
    // Keeps whatever the failure prints out of the test output. The capture has to be ended by
    // GetCapturedStdout, whose text is dropped; EXPECT_EQ in between does not return early, so
    // that call is reached.
    testing::internal::CaptureStdout();
    QexPLMID id;
    EXPECT_EQ(QexPLMIDBuilder()
                  .SetType("Part")
                  .SetPhysicalId(Uuid(kPhysical))
                  .SetMajorId(Uuid(kMajor))
                  .SetLogicalId(Uuid(kLogical))
                  .Build(id),
              E_FAIL);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(checks.Failed().empty());
}

// Uses no fixture, because a null identifier is answered without a dictionary or an adapter.
TEST(QexPLMIDHelpersTest, NullIdentifierHasTheNullRepository) {
    EXPECT_EQ(QexPLMIDHelpers::GetRepositoryName(QexPLMID()), QexPLMRepositoryName::Null);
}

} // namespace
