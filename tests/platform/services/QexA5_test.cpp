/*
 * Checks a reader that turns slash-separated date texts into seconds since 1970, and the switch
 * that says whether this process is the asynchronous master. The reader runs over a table of
 * texts, and the switch is set and restored within one test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <qex/QexA5.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexIvdAsyncServicesTesting.h>

namespace {

struct DateCase {
    const char* text;
    std::int64_t seconds;
};

class DateReader : public testing::TestWithParam<DateCase> {};

TEST_P(DateReader, ReadsSlashDatesInUtcAndRefusesTheRest) {
    EXPECT_EQ(QexA5::convert_date_ISOA8601_WITH_SLASH_AROBASE(GetParam().text).GetSeconds(),
              GetParam().seconds);
}

// Refused text reads as -1, the same number as the valid 1969/12/31@23:59:59. The time part is
// optional, but once present it needs the @ and all three fields.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateReader,
    testing::Values(DateCase{"1970/01/01", 0}, DateCase{"2001/09/09@01:46:40", 1000000000},
                    // Past 2038: 64-bit seconds.
                    DateCase{"2100/01/01@00:00:00", 4102444800}, DateCase{"1969/12/31@23:59:59", -1},
                    DateCase{"2023/02/30", -1}, DateCase{"2023/13/01", -1}, DateCase{"2023-01-01", -1},
                    DateCase{"2023/01/01@25:00:00", -1}, DateCase{"2023/01/01 00:00:00", -1},
                    DateCase{"2023/1/01", -1}, DateCase{"", -1}, DateCase{nullptr, -1},
                    DateCase{"2023/01/01@00:00", -1}));

TEST(QexIvdAsyncServices, IsMasterUnlessATestSaysOtherwise) {
    EXPECT_TRUE(QexIvdAsyncServices::IsAsyncMaster());
    QexIvdAsyncServicesTesting::SetAsyncMaster(false);
    EXPECT_FALSE(QexIvdAsyncServices::IsAsyncMaster());
    // The setting outlives the test, so it is put back to true for whatever runs next.
    QexIvdAsyncServicesTesting::SetAsyncMaster(true);
    EXPECT_TRUE(QexIvdAsyncServices::IsAsyncMaster());
}

} // namespace
