/*
 * Checks that creating a tube reports E_NOTIMPL and nulls the output pointer.
 */
#include <gtest/gtest.h>

#include <qex/QexIvdSessionRecordServices.h>

namespace {

TEST(QexIvdSessionRecordServices, TubesAreNotOfferedAndTheOutputIsCleared) {
    auto* tube = reinterpret_cast<QexIComSidlStreamTube*>(1);
    EXPECT_EQ(QexIvdSessionRecordServices::CreateTube(nullptr, &tube), E_NOTIMPL);
    EXPECT_EQ(tube, nullptr);
    // A null output pointer is tolerated and gives the same answer.
    EXPECT_EQ(QexIvdSessionRecordServices::CreateTube(nullptr, nullptr), E_NOTIMPL);
}

} // namespace
