/*
 * Checks that a capability record answers with the first result stored for a capability and that a
 * copy answers likewise.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMCapabilityRecord.h>

namespace {

TEST(QexPLMCapabilityRecord, FirstEntryOfACapabilityAnswers) {
    QexPLMCapabilityRecord record;
    std::int32_t result = -1;
    EXPECT_EQ(record.GetCapabilityResult(3, result), E_FAIL);
    // A failed lookup leaves the output as it was.
    EXPECT_EQ(result, -1);
    record.AddCapabilityRecord(3, 1);
    record.AddCapabilityRecord(5, 2);
    record.AddCapabilityRecord(3, 7);
    EXPECT_EQ(record.GetCapabilityResult(3, result), S_OK);
    // Capability 3 was added with 1 and later with 7, and the earlier entry wins.
    EXPECT_EQ(result, 1);
    const QexPLMCapabilityRecord copy = record;
    EXPECT_EQ(copy.GetCapabilityResult(5, result), S_OK);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(copy.GetCapabilityResult(4, result), E_FAIL);
}

} // namespace
