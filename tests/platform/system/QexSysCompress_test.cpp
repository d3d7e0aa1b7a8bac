/*
 * Checks a one-call compressor against zlib itself: its output must unpack with uncompress and
 * match compress2 byte for byte, and its failures must carry zlib's error codes. The size argument
 * goes in as the room in the buffer and comes back as the number of bytes written. The second test
 * fails a call on purpose before each round of good ones, to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include <qex/QexSysCompress.h>

TEST(QexSysCompress, CompressesInTheZlibFormatAndRefusesASmallBufferOrBadLevel) {
    const std::string text(3000, 'a');
    std::vector<unsigned char> out(QexSysCompressBound(text.size()));
    std::size_t size = out.size();
    ASSERT_EQ(0, QexSysCompress2(out.data(), &size, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size(), 6));
    EXPECT_LT(size, text.size());
    EXPECT_EQ(0x78, out[0]); // zlib header
    std::string back(text.size(), '\0');
    uLongf backSize = static_cast<uLongf>(back.size());
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, out.data(),
                               static_cast<uLong>(size)));
    EXPECT_EQ(text, back);

    // Four bytes cannot hold even the 2-byte header and 4-byte checksum of a zlib stream.
    std::size_t tiny = 4;
    EXPECT_EQ(Z_BUF_ERROR,
              QexSysCompress2(out.data(), &tiny, reinterpret_cast<const unsigned char*>(text.data()),
                              text.size(), 6));
    // Level 10 is one above zlib's highest.
    std::size_t any = out.size();
    EXPECT_EQ(Z_STREAM_ERROR,
              QexSysCompress2(out.data(), &any, reinterpret_cast<const unsigned char*>("x"), 1, 10));
    EXPECT_EQ(Z_STREAM_ERROR,
              QexSysCompress2(nullptr, &any, reinterpret_cast<const unsigned char*>("x"), 1, 6));
}

TEST(QexSysCompress, GivesZlibsOwnBytesCallAfterCallEvenAfterAFailure) {
    // "short text" comes again after the long text, so leftovers from the 70004 bytes before it
    // would show as different output.
    const std::string texts[] = {"", "short text", std::string(70000, 'x') + "tail", "short text"};
    // -1 asks for zlib's default level.
    for (const int level : {6, 1, 9, -1}) {
        std::size_t tiny = 2; // leaves the thread's state mid-stream
        unsigned char small[2];
        // The result is ignored, as two bytes are too few for the call to finish.
        QexSysCompress2(small, &tiny, reinterpret_cast<const unsigned char*>(texts[2].data()),
                        texts[2].size(), level);
        for (const std::string& text : texts) {
            std::vector<unsigned char> mine(QexSysCompressBound(text.size()));
            std::size_t size = mine.size();
            ASSERT_EQ(0,
                      QexSysCompress2(mine.data(), &size, reinterpret_cast<const unsigned char*>(text.data()),
                                      text.size(), level));
            std::vector<unsigned char> theirs(compressBound(static_cast<uLong>(text.size())));
            uLongf theirSize = static_cast<uLongf>(theirs.size());
            ASSERT_EQ(Z_OK, compress2(theirs.data(), &theirSize, reinterpret_cast<const Bytef*>(text.data()),
                                      static_cast<uLong>(text.size()), level));
            // Both buffers were sized for the worst case, so they are cut to the bytes written
            // before they are compared.
            mine.resize(size);
            theirs.resize(theirSize);
            EXPECT_EQ(mine, theirs) << level << " " << text.size();
        }
    }
}
