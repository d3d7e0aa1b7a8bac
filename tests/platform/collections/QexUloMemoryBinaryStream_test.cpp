/*
 * Checks a byte stream held in memory: seeking, reading, overwriting and growing, and the two ways
 * to build it from existing bytes. One position serves reads and writes alike, so the tests seek
 * before switching between them. A refused seek leaves that position alone, and a read that finds
 * fewer bytes than asked for answers S_FALSE with the number it got. A stream built with the third
 * argument true uses the caller's bytes directly and refuses writes, so those bytes must outlive
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <qex/QexBaseUnknown_var.h>
#include <qex/QexUloMemoryBinaryStream.h>

namespace {

std::string Content(const QexUloMemoryBinaryStream& s) {
    return std::string(reinterpret_cast<const char*>(s.GetData().data()), s.GetData().size());
}

TEST(QexUloMemoryBinaryStream, SeekStaysWithinTheContent) {
    struct Case {
        int origin;
        std::int64_t offset;
        HRESULT hr;
        std::int64_t position; // after the call, starting from position 4
    };
    // Offsets count from the start, from position 4 or from the size, 10: SeekEnd with -10 lands
    // on 0, while SeekCurrent with -5 would land on -1 and is refused. Position 10, just past the
    // last byte, is allowed. Adding INT64_MAX to 4 does not fit in 64 bits, so that case must be
    // refused without relying on the sum.
    const Case cases[] = {
        {QexIUloBinaryStream::SeekBegin, 0, S_OK, 0},
        {QexIUloBinaryStream::SeekBegin, 10, S_OK, 10},
        {QexIUloBinaryStream::SeekBegin, 11, E_INVALIDARG, 4},
        {QexIUloBinaryStream::SeekBegin, -1, E_INVALIDARG, 4},
        {QexIUloBinaryStream::SeekCurrent, -4, S_OK, 0},
        {QexIUloBinaryStream::SeekCurrent, -5, E_INVALIDARG, 4},
        {QexIUloBinaryStream::SeekCurrent, 6, S_OK, 10},
        {QexIUloBinaryStream::SeekCurrent, INT64_MAX, E_INVALIDARG, 4},
        {QexIUloBinaryStream::SeekEnd, 0, S_OK, 10},
        {QexIUloBinaryStream::SeekEnd, -10, S_OK, 0},
        {QexIUloBinaryStream::SeekEnd, INT64_MIN, E_INVALIDARG, 4},
        {3, 0, E_INVALIDARG, 4},
    };
    for (const Case& c : cases) {
        QexBaseUnknown_var hold;
        auto* s = new QexUloMemoryBinaryStream("0123456789", 10);
        hold.Attach(s);
        ASSERT_EQ(s->Seek(QexIUloBinaryStream::SeekBegin, 4), S_OK);
        EXPECT_EQ(s->Seek(c.origin, c.offset), c.hr) << c.origin << " " << c.offset;
        // Starts at -1 so that an output left unset cannot pass for position 0.
        std::int64_t position = -1;
        ASSERT_EQ(s->GetCurrentPosition(position), S_OK);
        EXPECT_EQ(position, c.position) << c.origin << " " << c.offset;
    }
}

TEST(QexUloMemoryBinaryStream, ReadsUpToTheEndAndWritesOverAndPast) {
    QexBaseUnknown_var hold;
    auto* s = new QexUloMemoryBinaryStream;
    hold.Attach(s);
    ASSERT_EQ(s->Write(6, "abcdef"), S_OK);
    ASSERT_EQ(s->Seek(QexIUloBinaryStream::SeekBegin, 4), S_OK);
    ASSERT_EQ(s->Write(4, "WXYZ"), S_OK); // overwrites two bytes, appends two
    EXPECT_EQ(Content(*s), "abcdWXYZ");
    std::int64_t size = 0;
    ASSERT_EQ(s->GetSize(size), S_OK);
    EXPECT_EQ(size, 8);

    ASSERT_EQ(s->Seek(QexIUloBinaryStream::SeekBegin, 5), S_OK);
    char buffer[8] = {};
    std::int64_t read = -1;
    // From position 5 of 8 only three bytes are left. The read takes them and stops at the end,
    // which is why the next one gets 0 bytes and still answers S_FALSE, not an error.
    EXPECT_EQ(s->Read(8, buffer, read), S_FALSE);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(std::string(buffer, 3), "XYZ");
    EXPECT_EQ(s->Read(1, buffer, read), S_FALSE);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(s->Read(-1, buffer, read), E_INVALIDARG);
    EXPECT_EQ(s->Read(1, nullptr, read), E_POINTER);
    EXPECT_EQ(s->Write(1, nullptr), E_POINTER);

    // Bytes taken from the stream itself survive the buffer growing under them.
    ASSERT_EQ(s->Seek(QexIUloBinaryStream::SeekEnd, 0), S_OK);
    ASSERT_EQ(s->Write(8, s->GetData().data()), S_OK);
    EXPECT_EQ(Content(*s), "abcdWXYZabcdWXYZ");
    EXPECT_EQ(s->Flush(), S_OK);
}

TEST(QexUloMemoryBinaryStream, BorrowedBytesAreReadInPlaceAndNeverWritten) {
    const char bytes[] = "shared";
    QexBaseUnknown_var hold;
    auto* s = new QexUloMemoryBinaryStream(bytes, 6, true);
    hold.Attach(s);
    EXPECT_EQ(static_cast<const void*>(s->GetData().data()), static_cast<const void*>(bytes));
    EXPECT_EQ(s->Write(1, "x"), E_FAIL);
    char out[6];
    std::int64_t read = 0;
    // Six bytes asked for and six present gives S_OK. It also shows that the refused write did not
    // move the position.
    ASSERT_EQ(s->Read(6, out, read), S_OK);
    EXPECT_EQ(std::memcmp(out, bytes, 6), 0);

    // A copy does not follow later changes of the source.
    char source[] = "abc";
    QexBaseUnknown_var holdCopy;
    auto* copy = new QexUloMemoryBinaryStream(source, 3);
    holdCopy.Attach(copy);
    source[0] = 'X';
    EXPECT_EQ(Content(*copy), "abc");
}

} // namespace
