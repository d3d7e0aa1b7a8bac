/*
 * Checks a stream descriptor: a block of keyed properties that is built from separate values, read
 * back as text or numbers, and written out as one line of text or as a file name. A helper builds
 * the same descriptor for most tests, varying only the large-file setting and the watermark.
 * Values that were not given stay out of the block, so reading them fails instead of returning a
 * default.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <qex/QexPLMSDProperties.h>
#include <qex/QexPLMStreamDescriptorKeys.h>

namespace {

QexUloAny Any(const char* text) {
    QexUloAny any;
    any.SetString(text);
    return any;
}

// The synchronisation stamp is always left unset here, and the persistency name is always empty,
// which lets the tests tell a missing property from an empty one.
QexPLMSDProperties Built(int largeFile, const QexUloAny& watermark = Any("5")) {
    QexUloKeyValueBlock block;
    EXPECT_EQ(QexPLMSDProperties::BuildSDBlock(QexPLMSDProperties::BuildFormat(7), "Main", "", "Doc", "File",
                                               watermark, QexUloAny(), largeFile, block),
              S_OK);
    return QexPLMSDProperties(block);
}

TEST(QexPLMSDProperties, KeyTableKeepsItsOrder) {
    const QexPLMStreamDescriptorKeys& keys = sd_keys();
    // Entries count from 1 to 11; an index on either side of that range gives an empty key.
    EXPECT_EQ(keys.Entry(1), keys.Format);
    EXPECT_EQ(keys.Entry(8), keys.LargeFile);
    EXPECT_EQ(keys.Entry(11), keys.Size);
    EXPECT_EQ(keys.Entry(0), QexUloKeyString());
    EXPECT_EQ(keys.Entry(12), QexUloKeyString());
    EXPECT_EQ(keys.Format.GetText(), "Format");
}

TEST(QexPLMSDProperties, BlockHoldsWhatWasGiven) {
    // -1 means the large-file setting was not stated, so no such property is stored.
    const QexPLMSDProperties notStated = Built(-1);
    QexUloAny value;
    EXPECT_EQ(notStated.GetProperty(sd_keys().LargeFile, value), E_FAIL);
    EXPECT_EQ(notStated.GetProperty(sd_keys().SynchroStamp, value), E_FAIL); // unset stamps are left out
    QexUnicodeString text;
    // An empty name is stored all the same, so the read succeeds, unlike that of an unset stamp.
    EXPECT_EQ(notStated.GetPropertyAsString(sd_keys().PersistencyName, 1, text), S_OK);
    EXPECT_EQ(text, "");
    for (const int large : {0, 1, 5}) {
        ASSERT_EQ(Built(large).GetProperty(sd_keys().LargeFile, value), S_OK);
        bool flag = true;
        ASSERT_EQ(value.GetBoolean(flag), S_OK);
        // Any of the non-zero settings tried, 5 included, is stored as true.
        EXPECT_EQ(flag, large != 0);
    }
    QexUloKeyValueBlock block;
    EXPECT_EQ(QexPLMSDProperties::BuildSDBlock(QexUloKeyString(), "r", "", "t", "", QexUloAny(), QexUloAny(),
                                               -1, block),
              E_INVALIDARG);
    // This overload also takes a size; 1 << 40 does not fit in 32 bits, so it shows that the value
    // is kept whole.
    EXPECT_EQ(QexPLMSDProperties::BuildSDBlock(QexUloKeyString("7"), "r", "", "t", "", QexUloAny(),
                                               QexUloAny(), -1, std::int64_t{1} << 40, block),
              S_OK);
    std::int64_t size = 0;
    EXPECT_EQ(QexPLMSDProperties(block).GetPropertyAsInt64(sd_keys().Size, size), S_OK);
    EXPECT_EQ(size, std::int64_t{1} << 40);
}

TEST(QexPLMSDProperties, TextsAndIntegersReadBothWays) {
    QexUloAny integer;
    integer.SetInteger(-42);
    const QexPLMSDProperties p = Built(1, integer);
    QexUnicodeString text;
    // The watermark was stored as an integer and is turned into text on reading; the format below
    // goes the other way, from its property to the number 7.
    ASSERT_EQ(p.GetPropertyAsString(sd_keys().WatermarkStamp, 0, text), S_OK);
    EXPECT_EQ(text, "-42");
    int number = 0;
    ASSERT_EQ(p.GetPropertyAsInt(sd_keys().Format, number), S_OK);
    EXPECT_EQ(number, 7);
    // The role is "Main", which is not a number.
    EXPECT_EQ(p.GetPropertyAsInt(sd_keys().Role, number), E_FAIL);
    EXPECT_EQ(p.GetPropertyAsString(sd_keys().LargeFile, 0, text), E_FAIL); // a boolean is no text
    // No address was set on this descriptor, so there is nothing to read.
    EXPECT_EQ(p.GetPropertyAsString(sd_keys().Url, 0, text), E_FAIL);

    struct Case {
        const char* text;
        HRESULT result;
        int value;
    } cases[] = {{"12", S_OK, 12},
                 {"-3", S_OK, -3},
                 {"", E_FAIL, 0},
                 {"1a", E_FAIL, 0},
                 {" 1", E_FAIL, 0},
                 {"+1", E_FAIL, 0},
                 {"2147483647", S_OK, 2147483647},
                 {"2147483648", E_FAIL, 0}};
    // Only digits with an optional minus are accepted. 2147483647 is the largest int, and one more
    // is refused rather than wrapped.
    for (const Case& c : cases) {
        int out = 0;
        EXPECT_EQ(QexPLMSDProperties::ToInt(c.text, out), c.result) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(QexPLMSDProperties, MarshalledTextAndFileName) {
    QexPLMSDProperties p = Built(-1);
    p.SetUrl("http://a/b?c");
    QexString marshalled;
    // The address is set, yet with false it is left out; with true it comes last. The empty name
    // still appears, with nothing after its equals sign.
    ASSERT_EQ(p.MarshalSD(false, marshalled), S_OK);
    EXPECT_EQ(marshalled.str(), "Format=7&Role=Main&LateType=Doc&PersistencyType=File&PersistencyName=&"
                                "WatermarkStamp=5");
    ASSERT_EQ(p.MarshalSD(true, marshalled), S_OK);
    // Reserved characters in the value are escaped: the colon becomes %3A, the slash %2F and the
    // question mark %3F.
    EXPECT_TRUE(marshalled.str().ends_with("&Url=http%3A%2F%2Fa%2Fb%3Fc"));
    EXPECT_EQ(QexPLMSDProperties().MarshalSD(false, marshalled), E_FAIL);

    QexUnicodeString name;
    ASSERT_EQ(p.GetFCSFileName("ABCD", name), S_OK);
    // The name is the given identifier, an underscore, the role, a dot and the format.
    EXPECT_EQ(name, "ABCD_Main.7");
    EXPECT_EQ(p.GetFCSFileName("", name), E_INVALIDARG);
    // An empty identifier is a bad argument, whereas a descriptor without properties is a plain
    // failure.
    EXPECT_EQ(QexPLMSDProperties().GetFCSFileName("ABCD", name), E_FAIL);
}

} // namespace
