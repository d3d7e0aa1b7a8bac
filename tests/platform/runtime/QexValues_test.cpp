/*
 * Exercises three value types: a byte buffer, a 16-byte identifier and a time counted in seconds
 * since 1970. The buffer tests build content by appending and then read it back clipped. The
 * identifier tests switch a source shared by the process from random to counted and back again.
 * The time tests convert calendar fields to seconds and back under a zone offset, then try the
 * ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include <qex/QexBinary.h>
#include <qex/QexTime.h>
#include <qex/QexUuid.h>
#include <qex/QexUuidTesting.h>

namespace {

TEST(QexBinary, AppendReadAndCompare) {
    QexBinary b;
    EXPECT_TRUE(b.IsEmpty());
    b.Append("abc", 3);
    b.Append(nullptr, 5); // nothing to append
    b.Append("de", 2);
    ASSERT_EQ(b.GetSize(), 5u);
    char out[4] = {};
    EXPECT_EQ(b.Read(3, out, 4), 2u); // clipped at the end
    EXPECT_EQ(std::string(out, 2), "de");
    EXPECT_EQ(b.Read(5, out, 1), 0u);
    // A null destination copies nothing and reports 0, even though byte 0 exists.
    EXPECT_EQ(b.Read(0, nullptr, 1), 0u);
    EXPECT_TRUE(QexBinary(nullptr, 3).IsEmpty());
    const QexBinary copy = b;
    EXPECT_EQ(copy, b);
    EXPECT_LT(QexBinary("abc", 3), QexBinary("abd", 3));
}

TEST(QexUuid, NullNewAndByteOrder) {
    EXPECT_TRUE(QexUuid::Null().IsNull());
    // Default construction draws a fresh identifier; the null one comes only from Null() here.
    const QexUuid a, b;
    EXPECT_FALSE(a.IsNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetBytes()[6] >> 4, 4);      // version 4
    EXPECT_EQ(a.GetBytes()[8] & 0xC0, 0x80); // RFC 4122 variant
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 0x11);
    // The pattern i * 0x11 gives every position its own value, from 0x00 to 15 * 0x11 = 0xFF, so a
    // swapped byte order would show at either end.
    const QexUuid u = QexUuid::FromBytes(bytes);
    EXPECT_EQ(u.GetBytes()[0], 0x00);
    EXPECT_EQ(u.GetBytes()[15], 0xFF);
    EXPECT_EQ(u, QexUuid::FromBytes(bytes));
    EXPECT_EQ(u.Hash(), QexUuid::FromBytes(bytes).Hash());
    EXPECT_LT(QexUuid::Null(), u);
}

TEST(QexUuid, CountedSequenceForReproducibleIdentifiers) {
    QexUuidTesting::UseSequence(1);
    const QexUuid first, second;
    // The counted mode outlives this test's scope, so it must be switched off before other
    // identifiers are drawn.
    QexUuidTesting::UseSequence(0);
    EXPECT_EQ(first.GetBytes()[15], 1);
    EXPECT_EQ(second.GetBytes()[15], 2);
    // Byte 6 still carries version 4 in its high half, with the low half zero, while the count
    // goes in the last byte.
    EXPECT_EQ(first.GetBytes()[6], 0x40);
    const QexUuid random;
    EXPECT_NE(random.GetBytes()[8] & 0xC0, 0); // random again, with the variant bits
}

TEST(QexTime, FromFieldsAndBack) {
    struct Case {
        int year, month, day, hour, minute, second;
        QexTz zone;
        bool valid;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, true, 0},
        {1969, 12, 31, 23, 59, 59, 0, true, -1},
        {2000, 2, 29, 12, 0, 0, 0, true, 951825600},
        {2038, 1, 19, 3, 14, 8, 0, true, 2147483648}, // past 32 bits
        {1970, 1, 1, 1, 0, 0, 3600, true, 0},         // one hour east of UTC
        {1900, 2, 29, 0, 0, 0, 0, false, 0},          // not a leap year
        {2021, 4, 31, 0, 0, 0, 0, false, 0},
        {2021, 13, 1, 0, 0, 0, 0, false, 0},
        {2021, 1, 1, 24, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        // 123 is a marker: refused fields must leave the output time untouched.
        QexTime t(123);
        ASSERT_EQ(QexTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second, t, c.zone),
                  c.valid);
        if (!c.valid) {
            EXPECT_EQ(t.GetSeconds(), 123);
            continue;
        }
        // The zone is in seconds east of UTC and is taken off the local fields: 01:00:00 with 3600
        // gives 3600 - 3600 = 0.
        EXPECT_EQ(t.GetSeconds(), c.seconds);
        EXPECT_EQ(t.GetYear(c.zone), c.year);
        EXPECT_EQ(t.GetMonth(c.zone), c.month);
        EXPECT_EQ(t.GetDay(c.zone), c.day);
        EXPECT_EQ(t.GetHour(c.zone), c.hour);
        EXPECT_EQ(t.GetMinute(c.zone), c.minute);
        EXPECT_EQ(t.GetSecond(c.zone), c.second);
    }
}

TEST(QexTime, ExtremeSecondsInAnyZoneStayDefined) {
    // Adding the zone to the extreme values must not overflow (the sanitizer build checks it).
    for (const std::int64_t s :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        for (const QexTz zone : {-50400, 0, 50400}) {
            const QexTime t(s);
            EXPECT_GE(t.GetHour(zone), 0);
            EXPECT_LE(t.GetHour(zone), 23);
            EXPECT_GE(t.GetSecond(zone), 0);
        }
    }
    EXPECT_EQ(QexTime(-1).GetSecond(), 59);
    // 86399 is 23:59:59 UTC; an hour west makes it 82799, which is 22:59:59.
    EXPECT_EQ(QexTime(86399).GetHour(-3600), 22);
    EXPECT_EQ(QexTime(0).GetDay(-1), 31); // a second west of UTC is still 31 December
}

} // namespace
