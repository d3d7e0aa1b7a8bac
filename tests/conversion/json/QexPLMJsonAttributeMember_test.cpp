/*
 * Checks how an attribute is stored as a JSON member, a pair of value and flags under the
 * attribute's name. Write puts a QexUloAny into a JSON object, and Read takes a member from such
 * an object into a QexUloKeyValueBlock. The tests compare the exact text written, read members
 * from a data file, and finally send values through text and back. Bit 0 of the flags says whether
 * there is a value, and the remaining bits have to survive unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <havrel/QexPLMJsonAttributeMember.h>
#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheckCapture.h>

namespace {

using Member = QexPLMJsonAttributeMember;

QexUloJsonObject Fixture() {
    std::ifstream file(std::string(HAVREL_TEST_DATA_DIR) + "/conversion/members.json");
    std::stringstream text;
    text << file.rdbuf();
    QexUloJsonObject object;
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns an object.
    EXPECT_EQ(object.LoadFromString(text.str()), S_OK);
    return object;
}

std::string Text(const QexUloJsonObject& object) {
    QexUnicodeString text;
    object.WriteString(text);
    return text.str();
}

TEST(QexPLMJsonAttributeMember, WrittenMembers) {
    QexUloJsonObject object;
    QexUloAny five, dates, date, names, blob;
    five.SetInteger(5);
    QexPLMUloHelpers::SetTime(dates, QexListValQexTime{QexTime(-1), QexTime(1LL << 40)});
    date.SetTime(7);
    QexPLMUloHelpers::SetString(names, QexListValQexUnicodeString{"x"});
    blob.SetBinary(QexBinary("\x01\xFE", 2));
    ASSERT_EQ(Member::Write(QexUloKeyString("count"), AttrTypes_Integer, 0, 0, five, object), S_OK);
    ASSERT_EQ(Member::Write(QexUloKeyString("dates"), AttrTypes_Date, 1, 3, dates, object), S_OK);
    // With bit 0 clear the date is written as an empty text and its 7 is dropped. The integer
    // count above has flags 0 as well but keeps its 5.
    ASSERT_EQ(Member::Write(QexUloKeyString("unset"), AttrTypes_Date, 0, 0, date, object), S_OK);
    // All 32 bits set must come out as the unsigned 4294967295, not as -1.
    ASSERT_EQ(Member::Write(QexUloKeyString("names"), AttrTypes_String, 1, 0xFFFFFFFFu, names, object), S_OK);
    ASSERT_EQ(Member::Write(QexUloKeyString("blob"), AttrTypes_Binary, 0, 1, blob, object), S_OK);
    // Times are written as decimal texts, so 1LL << 40 becomes "1099511627776", and binaries as
    // hexadecimal digits. The members stand in the order they were written.
    EXPECT_EQ(Text(object), R"({"count":[5,0],"dates":[["-1","1099511627776"],3],"unset":["",0],)"
                            R"("names":[["x"],4294967295],"blob":["01FE",1]})");
}

// The type, the multi and the value must agree. An enumeration is refused even when all three do.
// None of the refused calls may leave a member behind.
TEST(QexPLMJsonAttributeMember, RefusedWrites) {
    QexCheckCapture checks;
    QexUloJsonObject object;
    QexUloAny five, e, list;
    five.SetInteger(5);
    e.SetEnum(QexUloKeyString("K"), 1);
    QexPLMUloHelpers::SetInteger(list, QexRawCollint{1});
    EXPECT_EQ(Member::Write(QexUloKeyString("a"), AttrTypes_String, 0, 1, five, object), E_UNEXPECTED);
    EXPECT_EQ(Member::Write(QexUloKeyString("a"), AttrTypes_Integer, 1, 1, five, object), E_UNEXPECTED);
    EXPECT_EQ(Member::Write(QexUloKeyString("a"), AttrTypes_Integer, 0, 1, list, object), E_UNEXPECTED);
    EXPECT_EQ(Member::Write(QexUloKeyString("a"), AttrTypes_Enum, 0, 1, e, object), E_UNEXPECTED);
    EXPECT_TRUE(object.IsEmpty());
}

TEST(QexPLMJsonAttributeMember, ReadMembersKeepTheirFlags) {
    const QexUloJsonObject object = Fixture();
    QexUloKeyValueBlock block;
    struct Case {
        const char* name;
        AttrTypes type;
        unsigned char multi;
        unsigned int flags;
    };
    // The names refer to members of the data file, so the two must be changed together. The flags
    // 4294967041 are 0xFFFFFF01: bit 0 says there is a value, and the high bits must come through
    // untouched.
    const Case cases[] = {{"count", AttrTypes_Integer, 0, 0},
                          {"names", AttrTypes_String, 1, 3},
                          {"born", AttrTypes_Date, 0, 1},
                          {"never", AttrTypes_Date, 0, 0},
                          {"high", AttrTypes_Double, 0, 4294967041u},
                          {"blob", AttrTypes_Binary, 0, 1},
                          {"dates", AttrTypes_Date, 1, 2}};
    for (const Case& c : cases) {
        ASSERT_EQ(Member::Read(QexUloKeyString(c.name), c.type, c.multi, object, block), S_OK) << c.name;
        unsigned int flags = 0;
        block.GetFlags(QexUloKeyString(c.name), flags);
        EXPECT_EQ(flags, c.flags) << c.name;
    }
    QexUloAny value;
    block.GetValue(QexUloKeyString("born"), value);
    QexTime t;
    EXPECT_EQ(QexPLMUloHelpers::GetTime(value, t, 1), S_OK);
    // A negative time has to keep its sign.
    EXPECT_EQ(t, QexTime(-86400));
    block.GetValue(QexUloKeyString("never"), value);
    EXPECT_TRUE(value.IsUnset());
    // Dates of a list without value (bit 0 clear) are skipped: an empty list.
    block.GetValue(QexUloKeyString("dates"), value);
    EXPECT_EQ(value.GetSize(), 0);
    EXPECT_TRUE(value.GetKind() == QexUloKind_List);
    block.GetValue(QexUloKeyString("blob"), value);
    QexBinary b;
    QexPLMUloHelpers::GetBinary(value, b, 1);
    // The length is given explicitly because the first byte is zero and would end a C string.
    EXPECT_EQ(b, QexBinary("\x00\xFF", 2));

    QexCheckCapture checks;
    EXPECT_EQ(Member::Read(QexUloKeyString("three"), AttrTypes_Integer, 0, object, block), E_UNEXPECTED);
    EXPECT_EQ(Member::Read(QexUloKeyString("badDate"), AttrTypes_Date, 0, object, block), E_UNEXPECTED);
    EXPECT_TRUE(FAILED(Member::Read(QexUloKeyString("absent"), AttrTypes_Integer, 0, object, block)));
    // The same member was read above as strings. Asked for as integers it must fail, although
    // multi is right.
    EXPECT_TRUE(FAILED(Member::Read(QexUloKeyString("names"), AttrTypes_Integer, 1, object, block)));
}

TEST(QexPLMJsonAttributeMember, MemberTextBlockRoundTrip) {
    QexUloAny values[5];
    // A quote and a backslash need escaping in JSON, and the accented letter lies outside ASCII.
    values[0].SetString("é\"\\");
    // Both numbers return equal only if they are written with enough digits and with their
    // exponent.
    QexPLMUloHelpers::SetDouble(values[1], QexRawColldouble{0.1, -1e-300});
    QexPLMUloHelpers::SetBoolean(values[2], QexListValQexBoolean{1, 0});
    // The empty binary must remain an element of its list and not be dropped.
    QexPLMUloHelpers::SetBinary(values[3], QexListValQexBinary{QexBinary("a", 1), QexBinary()});
    QexPLMUloHelpers::SetTime(values[4], QexListValQexTime{QexTime(-5), QexTime(5)});
    const AttrTypes types[] = {AttrTypes_String, AttrTypes_Double, AttrTypes_Boolean, AttrTypes_Binary,
                               AttrTypes_Date};
    QexUloJsonObject object;
    for (int i = 0; i < 5; ++i) {
        const unsigned char multi = values[i].IsList() ? 1 : 0;
        // Bit 31 is added to the two usual bits, so the string carries 0x80000001 and the lists
        // 0x80000003.
        const unsigned int flags = 1u | (multi ? 2u : 0u) | 0x80000000u;
        ASSERT_EQ(
            Member::Write(QexUloKeyString(std::to_string(i)), types[i], multi, flags, values[i], object),
            S_OK);
    }
    QexUloJsonObject reread;
    // The object is written to text and parsed again, so escaping and number formatting are part
    // of the round trip.
    ASSERT_EQ(reread.LoadFromString(Text(object)), S_OK);
    QexUloKeyValueBlock block;
    for (int i = 0; i < 5; ++i) {
        const QexUloKeyString name(std::to_string(i));
        ASSERT_EQ(Member::Read(name, types[i], values[i].IsList() ? 1 : 0, reread, block), S_OK);
        QexUloAny back;
        unsigned int flags = 0;
        block.GetValue(name, back);
        block.GetFlags(name, flags);
        EXPECT_EQ(back, values[i]) << i;
        EXPECT_EQ(flags & 0x80000000u, 0x80000000u);
    }
}

} // namespace
