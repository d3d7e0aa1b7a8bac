/*
 * Tests the stream descriptor: its properties, its binary record and its comparisons. Stream
 * checks the properties and writes a version, a field count and then the fields; Unstream reads
 * such a record back into a new descriptor that the caller releases. The synchro stamp is the
 * optional eighth field, so the count is 7 without it and 8 with it. ReadRecord and WriteRecord
 * handle the raw layout by themselves, so either direction is tested without relying on the other.
 * A stream must be rewound between writing and reading, and the log capture shows which conditions
 * are reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <havrel/QexPLMStreamDescriptor.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMStreamDescriptorKeys.h>
#include <qex/QexUloErrorLogCapture.h>
#include <qex/QexWUloBinaryStream.h>

namespace {

using Codes = std::vector<std::string>;

// A descriptor with text stamps; an empty synchro text leaves the stamp empty.
QexPLMStreamDescriptor Described(const char* synchro, const char* lateType = "Doc",
                                 const char* watermark = "5") {
    // Both stamps are passed as text, which lets tests supply values that are not numbers. The
    // final 1 states a large file.
    return QexPLMStreamDescriptor(7, "Main", lateType, watermark, synchro, "File", "vault1", 1);
}

// The record's fields, read back raw.
struct Record {
    // synchro stays -1 when the record has no such field, which keeps it apart from a stamp of 0.
    int version = 0, count = 0, watermark = 0, largeFile = 0, synchro = -1;
    QexUnicodeString format, role, lateType, persistencyType, persistencyName;
};

// Fields have no tags, so the reads must follow the order of writing exactly.
Record ReadRecord(QexWUloBinaryStream& s) {
    Record r;
    // Writing left the position at the end of the record.
    s.Seek(QexIUloBinaryStream::SeekBegin, 0);
    s.ReadInt(r.version);
    s.ReadInt(r.count);
    s.ReadString(r.format);
    s.ReadString(r.role);
    s.ReadString(r.lateType);
    s.ReadInt(r.watermark);
    s.ReadString(r.persistencyType);
    s.ReadString(r.persistencyName);
    s.ReadInt(r.largeFile);
    // Seven fields are fixed, from format to large file; reading an eighth when the count is 7
    // would run past the end.
    if (r.count == 8)
        s.ReadInt(r.synchro);
    return r;
}

// A raw record: version, count, then the fields; extra ints follow the large-file field.
void WriteRecord(QexWUloBinaryStream& s, int version, int count, int watermark, int largeFile,
                 const std::vector<int>& extra = {}) {
    // The count is written as given and not derived from the fields, so a test can make the two
    // disagree.
    s.WriteInt(version);
    s.WriteInt(count);
    // The format is an integer property but travels as text.
    s.WriteString("7");
    s.WriteString("Main");
    s.WriteString("Doc");
    s.WriteInt(watermark);
    s.WriteString("File");
    s.WriteString("vault1");
    s.WriteInt(largeFile);
    for (int v : extra)
        s.WriteInt(v);
    // Leaves the stream ready for Unstream, which reads from the current position.
    s.Seek(QexIUloBinaryStream::SeekBegin, 0);
}

TEST(QexPLMStreamDescriptor, ConstructorsFillTheirProperties) {
    const QexPLMStreamDescriptor texts(7, "Main", "Doc", "5", "12", "File", "vault1", 1, 4096);
    int format = 0, watermark = 0;
    EXPECT_EQ(texts.GetFormat(&format), S_OK);
    EXPECT_EQ(format, 7);
    QexUnicodeString role, lateType, type, name, synchro;
    EXPECT_EQ(texts.GetRole(&role), S_OK);
    EXPECT_EQ(texts.GetTypeLate(&lateType), S_OK);
    EXPECT_EQ(texts.GetPersistancyType(type), S_OK);
    EXPECT_EQ(texts.GetPersistancyName(name), S_OK);
    EXPECT_EQ(role, "Main");
    EXPECT_EQ(lateType, "Doc");
    EXPECT_EQ(type, "File");
    EXPECT_EQ(name, "vault1");
    EXPECT_EQ(texts.GetWaterMarkStamp(&watermark), S_OK);
    EXPECT_EQ(watermark, 5);
    texts.GetSynchroStamp(synchro);
    EXPECT_EQ(synchro, "12");
    unsigned char large = 0, managed = 0;
    EXPECT_EQ(texts.IsLargeFile(large), S_OK);
    EXPECT_EQ(large, 1);
    long long size = 0;
    EXPECT_EQ(texts.GetSize(size), S_OK);
    EXPECT_EQ(size, 4096);

    // Integer watermark: persistency empty unless given, no synchro, large file not stated, no size.
    const QexPLMStreamDescriptor integer(3, "Thumb", "Img", 9, "Store");
    EXPECT_EQ(integer.GetWaterMarkStamp(&watermark), S_OK);
    EXPECT_EQ(watermark, 9);
    EXPECT_EQ(integer.GetPersistancyType(type), S_OK);
    EXPECT_EQ(type, "Store");
    EXPECT_EQ(integer.GetPersistancyName(name), S_OK);
    EXPECT_EQ(name, "");
    integer.GetSynchroStamp(synchro);
    EXPECT_EQ(synchro, "");
    // Tells whether the large-file flag was stated at all, which is a different question from its
    // value.
    EXPECT_EQ(integer.IsLargeFileManaged(managed), S_OK);
    EXPECT_EQ(managed, 0);
    // A size that was never given is a failure, not a size of 0.
    EXPECT_EQ(integer.GetSize(size), E_FAIL);

    EXPECT_EQ(integer.GetFormat(static_cast<int*>(nullptr)), E_INVALIDARG);
    EXPECT_EQ(integer.GetWaterMarkStamp(static_cast<int*>(nullptr)), E_INVALIDARG);
    EXPECT_EQ(integer.GetRole(nullptr), E_INVALIDARG);
}

TEST(QexPLMStreamDescriptor, CopiesAndOverridesKeepPropertiesApart) {
    QexPLMStreamDescriptor original = Described("12");
    QexPLMStreamDescriptor copy(original);
    QexUnicodeString other("Drawing");
    // Only the copy may change; the original is read back below and must still say "Doc".
    copy.OverrideLateType(other);
    EXPECT_EQ(copy.SetSize(10), S_OK);
    QexUnicodeString lateType;
    original.GetTypeLate(&lateType);
    EXPECT_EQ(lateType, "Doc");
    copy.GetTypeLate(&lateType);
    EXPECT_EQ(lateType, "Drawing");
    // The copy starts its own reference count at one.
    EXPECT_EQ(copy.GetRefCount(), 1u);
    const QexPLMStreamDescriptor fromBlock(copy.GetBlock());
    EXPECT_EQ(fromBlock.isEquivalent(copy), S_OK);

    // The constructor takes any text as a stamp. "5x" is only found not to be a number when it is
    // read as an integer.
    const QexPLMStreamDescriptor badStamp(7, "Main", "Doc", "5x", "", "File", "vault1");
    int watermark = 0;
    EXPECT_EQ(badStamp.GetWaterMarkStamp(&watermark), E_FAIL);
}

// One synchro stamp text with the result, record and log codes it should give; synchroField is -1
// where no eighth field is written.
struct StreamCase {
    const char* name;
    const char* synchro;
    HRESULT result;
    int count;
    int synchroField;
    Codes codes;
};

class Streamed : public testing::TestWithParam<StreamCase> {};

TEST_P(Streamed, WritesTheRecordAndLogs) {
    const StreamCase& c = GetParam();
    QexUloErrorLogCapture log;
    QexWUloBinaryStream s;
    // Described supplies good values for the other fields, so the synchro text alone decides the
    // outcome.
    ASSERT_EQ(QexPLMStreamDescriptor::Stream(Described(c.synchro), s), c.result);
    EXPECT_EQ(log.Codes(), c.codes);
    std::int64_t size = 0;
    s.GetSize(size);
    // A refusal must leave the stream empty, so Stream has to check the properties before its
    // first write; a partial record would mislead the next reader.
    if (FAILED(c.result)) {
        EXPECT_EQ(size, 0); // nothing written
        return;
    }
    const Record r = ReadRecord(s);
    EXPECT_EQ(r.version, 1);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.format, "7");
    EXPECT_EQ(r.role, "Main");
    EXPECT_EQ(r.lateType, "Doc");
    EXPECT_EQ(r.watermark, 5);
    EXPECT_EQ(r.persistencyType, "File");
    EXPECT_EQ(r.persistencyName, "vault1");
    EXPECT_EQ(r.largeFile, 1);
    EXPECT_EQ(r.synchro, c.synchroField);
    EXPECT_FALSE(s.HasError());
}

// Four outcomes for the stamp: empty text drops the field and logs, "12" is written silently, "0"
// is written as 0 but logged, and "1a" is logged and refused.
INSTANTIATE_TEST_SUITE_P(Synchro, Streamed,
                         testing::Values(StreamCase{"Empty", "", S_OK, 7, -1, {"AZRxSDSS01"}},
                                         StreamCase{"Numeric", "12", S_OK, 8, 12, {}},
                                         StreamCase{"Zero", "0", S_OK, 8, 0, {"AZRxSDSS03"}},
                                         StreamCase{"NotNumeric", "1a", E_FAIL, 0, 0, {"AZRxSDSS02"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QexPLMStreamDescriptor, StreamRefusesBadWatermarksAndEmptyLateTypes) {
    QexUloErrorLogCapture log;
    QexWUloBinaryStream s;
    // Unlike an empty synchro stamp, a watermark that is not a number stops the write, because its
    // field is not optional.
    EXPECT_EQ(QexPLMStreamDescriptor::Stream(Described("12", "Doc", "five"), s), E_FAIL);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].code, "AZRxSDWS01");
    EXPECT_EQ(log.Records()[0].message, "Failed getting WatermarkStamp at SD stream");
    EXPECT_EQ(log.Records()[0].severity, 0);
    log.Clear();
    // Zero is reported but still written. The same stream can be used again because the refused
    // call above put nothing in it.
    EXPECT_EQ(QexPLMStreamDescriptor::Stream(Described("12", "Doc", "0"), s), S_OK);
    EXPECT_EQ(log.Codes(), Codes{"AZRxSDWS02"});
    EXPECT_EQ(log.Records()[0].message, "Getting null WatermarkStamp at SD stream");

    QexWUloBinaryStream empty;
    // An empty late type is refused, although an empty persistency name is accepted, as the round
    // trip test shows.
    EXPECT_EQ(QexPLMStreamDescriptor::Stream(Described("12", ""), empty), E_FAIL);
    std::int64_t size = -1;
    empty.GetSize(size);
    EXPECT_EQ(size, 0);
    // A property that cannot be read at all.
    QexPLMStreamDescriptor noRole(Described("12"));
    QexUloAny number;
    number.SetDouble(1.5);
    // A double cannot be read back as the role text, so this reaches the failure of the read
    // itself, not of a check on its content.
    noRole.SetProperty(sd_keys().Role, number);
    EXPECT_EQ(QexPLMStreamDescriptor::Stream(noRole, empty), E_FAIL);
}

TEST(QexPLMStreamDescriptor, RoundTripKeepsTheDescriptor) {
    QexUloErrorLogCapture log;
    // Covers both record shapes, seven fields without the stamp and eight with it.
    for (const char* synchro : {"", "12"}) {
        SCOPED_TRACE(synchro);
        const QexPLMStreamDescriptor source(7, "Main", "Doc", "5", synchro, "File", "");
        QexWUloBinaryStream s;
        ASSERT_EQ(QexPLMStreamDescriptor::Stream(source, s), S_OK);
        s.Seek(QexIUloBinaryStream::SeekBegin, 0);
        // Unstream needs a null pointer here and fills it only on success.
        QexPLMStreamDescriptor* read = nullptr;
        ASSERT_EQ(QexPLMStreamDescriptor::Unstream(s, read), S_OK);
        ASSERT_NE(read, nullptr);
        // Holds although the watermark comes back as an integer and not as text, since equivalence
        // does not look at the watermark.
        EXPECT_EQ(read->isEquivalent(source), S_OK);
        QexUnicodeString text, type;
        read->GetSynchroStamp(text);
        EXPECT_EQ(text, synchro);
        read->GetPersistancyType(type);
        EXPECT_EQ(type, "File");
        QexUloAny watermark;
        ASSERT_EQ(read->GetProperty(sd_keys().WatermarkStamp, watermark), S_OK);
        EXPECT_EQ(watermark.GetKind(), QexUloKind_Integer); // an integer property now
        unsigned char managed = 1;
        read->IsLargeFileManaged(managed);
        EXPECT_EQ(managed, 0); // not stated, written as 2
        EXPECT_EQ(read->GetRefCount(), 1u);
        // Unstream gives the caller the only reference, so this frees the descriptor.
        read->Release();
    }
}

// A raw record and what reading it should give; extra holds integers written after the large-file
// field, such as the synchro stamp.
struct UnstreamCase {
    const char* name;
    int version, count, largeFile;
    std::vector<int> extra;
    HRESULT result;
    int largeRead; // -1: not stated
};

class Unstreamed : public testing::TestWithParam<UnstreamCase> {};

TEST_P(Unstreamed, ReadsOrRefusesTheRecord) {
    const UnstreamCase& c = GetParam();
    QexCheckCapture checks;
    QexUloErrorLogCapture log;
    QexWUloBinaryStream s;
    // The watermark is always 3, which is not zero, so only the fields taken from the case vary.
    WriteRecord(s, c.version, c.count, 3, c.largeFile, c.extra);
    QexPLMStreamDescriptor* read = nullptr;
    EXPECT_EQ(QexPLMStreamDescriptor::Unstream(s, read), c.result);
    // After a refusal the pointer must still be null, so there is nothing to release.
    if (FAILED(c.result)) {
        EXPECT_EQ(read, nullptr);
        return;
    }
    ASSERT_NE(read, nullptr);
    unsigned char large = 0;
    const HRESULT stated = read->IsLargeFile(large);
    // Folds two answers into one number: a failed read means the flag is not stated and gives -1,
    // otherwise the flag itself is compared.
    EXPECT_EQ(SUCCEEDED(stated) ? large : -1, c.largeRead);
    read->Release();
    // Exactly the record's fields were read.
    std::int64_t position = 0, size = 0;
    s.GetCurrentPosition(position);
    s.GetSize(size);
    // Stopping short would leave bytes that whoever reads next from the same stream would take for
    // its own data.
    EXPECT_EQ(position, size);
}

// Versions 0 and 1 are read and 2 is refused; counts 7 and 8 are read while 6 and 9 are refused. A
// large-file field of 1 means yes, 2 means not stated, and another value such as 5 reads as no.
// SynchroMissing announces eight fields but holds seven, so its last read fails.
INSTANTIATE_TEST_SUITE_P(Records, Unstreamed,
                         testing::Values(UnstreamCase{"VersionZero", 0, 7, 1, {}, S_OK, 1},
                                         UnstreamCase{"VersionTwo", 2, 7, 1, {}, E_FAIL, 0},
                                         UnstreamCase{"CountSix", 1, 6, 1, {}, E_FAIL, 0},
                                         UnstreamCase{"CountEight", 1, 8, 0, {4}, S_OK, 0},
                                         UnstreamCase{"CountNine", 1, 9, 2, {4}, E_FAIL, 0},
                                         UnstreamCase{"NotStated", 1, 7, 2, {}, S_OK, -1},
                                         UnstreamCase{"OtherLargeValue", 1, 7, 5, {}, S_OK, 0},
                                         UnstreamCase{"SynchroMissing", 1, 8, 1, {}, E_FAIL, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QexPLMStreamDescriptor, UnstreamChecksEveryReadAndTheOutPointer) {
    QexWUloBinaryStream full;
    // Both stamps are zero, so the complete record can also be used below to check the two log
    // messages.
    WriteRecord(full, 1, 8, 0, 1, {0});
    std::int64_t size = 0;
    full.GetSize(size);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::int64_t read = 0;
    // WriteRecord has already rewound the stream, so this copies the whole record.
    full.Read(size, bytes.data(), read);
    // Every truncation of a good record fails and builds nothing.
    for (std::int64_t cut = 0; cut < size; ++cut) {
        QexWUloBinaryStream s;
        s.Write(cut, bytes.data());
        s.Seek(QexIUloBinaryStream::SeekBegin, 0);
        QexPLMStreamDescriptor* out = nullptr;
        EXPECT_EQ(QexPLMStreamDescriptor::Unstream(s, out), E_FAIL) << cut;
        EXPECT_EQ(out, nullptr);
    }

    // Created after the loop, so whatever the cut records log is not counted here.
    QexUloErrorLogCapture log;
    QexWUloBinaryStream s;
    s.Write(size, bytes.data());
    s.Seek(QexIUloBinaryStream::SeekBegin, 0);
    // Serves only as a pointer that is not null; it lives on the stack and must be neither
    // replaced nor released.
    QexPLMStreamDescriptor kept(1, "r", "t", 1);
    QexPLMStreamDescriptor* out = &kept;
    EXPECT_EQ(QexPLMStreamDescriptor::Unstream(s, out), E_FAIL);
    EXPECT_EQ(out, &kept);
    out = nullptr;
    // There is no rewind after the refused call, so this succeeds only because that call consumed
    // nothing.
    ASSERT_EQ(QexPLMStreamDescriptor::Unstream(s, out), S_OK);
    // One entry per zero stamp, watermark first. Both belong to the successful read; a zero stamp
    // does not make it fail.
    EXPECT_EQ(log.Codes(), (Codes{"AZRxUDWS01", "AZRxUDSS01"}));
    EXPECT_EQ(log.Records()[0].message, "Getting null WatermarkStamp at SD unstream");
    EXPECT_EQ(log.Records()[1].message, "Getting null SynchroStamp at SD unstream");
    QexUnicodeString synchro;
    out->GetSynchroStamp(synchro);
    // A stamp of zero stays "0" and is not turned into the empty text that means no stamp.
    EXPECT_EQ(synchro, "0");
    out->Release();
}

TEST(QexPLMStreamDescriptor, CountBelowSevenIsAFailedCheck) {
    QexCheckCapture checks;
    QexWUloBinaryStream s;
    WriteRecord(s, 1, 6, 3, 1);
    QexPLMStreamDescriptor* out = nullptr;
    EXPECT_EQ(QexPLMStreamDescriptor::Unstream(s, out), E_FAIL);
    ASSERT_EQ(checks.Failed().size(), 1u);
    // Compares the wording of the check itself, so renaming the variable or rewriting the
    // condition in Unstream means changing this string too.
    EXPECT_EQ(checks.Failed()[0].condition, "NbElem >= 7");
}

TEST(QexPLMStreamDescriptor, ComparisonsLookAtTheirOwnProperties) {
    QexUloErrorLogCapture log;
    const QexPLMStreamDescriptor a(7, "Main", "Doc", 1, "File");
    const QexPLMStreamDescriptor otherLateType(7, "Main", "Drawing", 2, "File", "vault1");
    const QexPLMStreamDescriptor otherRole(7, "Thumb", "Doc", 1, "File");
    // Operator == gives 1 or 0 while isEquivalent gives an HRESULT, so the two results are tested
    // in different ways.
    EXPECT_EQ(a == otherLateType, 1); // late type, watermark and persistency name ignored
    EXPECT_EQ(a == otherRole, 0);
    // One entry for each use of the operator, whatever its answer.
    EXPECT_EQ(log.Codes(), (Codes{"AZR_SD_COMPARE", "AZR_SD_COMPARE"}));
    EXPECT_EQ(log.Records()[0].message, "operator== called instead of isEquivalent");

    // S_FALSE is a success code, so a caller must compare with S_OK; SUCCEEDED would take
    // different descriptors for equivalent ones.
    EXPECT_EQ(a.isEquivalent(otherLateType), S_FALSE);
    EXPECT_EQ(a.isEquivalent(otherRole), S_FALSE);
    // An absent persistency name and an empty one are equivalent; a different watermark does not count.
    QexUloKeyValueBlock block = a.GetBlock();
    QexUloKeyValueBlock without;
    // Entries are numbered from 1. The block is copied entry by entry, leaving out the two
    // properties, so the rest stays identical, flags included.
    for (int i = 1; i <= block.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        block.GetEntry(i, key, value, flags);
        if (!(key == sd_keys().PersistencyName) && !(key == sd_keys().WatermarkStamp))
            without.SetValue(key, value, flags);
    }
    const QexPLMStreamDescriptor absent(without);
    EXPECT_EQ(a.isEquivalent(absent), S_OK);
    // Asked from both sides, since the property may be missing from the descriptor that is called
    // or from the one passed in.
    EXPECT_EQ(absent.isEquivalent(a), S_OK);
    EXPECT_EQ(log.Codes().size(), 2u); // isEquivalent logs nothing
}

} // namespace
