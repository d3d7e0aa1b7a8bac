/*
 * Checks the helpers that read a whole input stream into a byte buffer, a string or parsed JSON.
 * They read from the start whatever the current position, and on a null stream or an incomplete
 * read they leave the outputs as they were. StreamOver supplies well-behaved streams, while
 * ShortStream announces more than it delivers to reach the failing path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexUloSR.h>

#include <havrel/QexUloBinaryStreamInputWrapper.h>
#include <havrel/QexUloIOUtils.h>

namespace {

// An input stream over a memory stream, held by the test.
QexUloSR<QexIUloInputStream> StreamOver(std::string_view bytes) {
    QexUloSR<QexIUloBinaryStream> memory;
    // The local holder goes away on return, so the wrapper has to keep the memory stream alive.
    // There is no shared buffer to hold, hence the nullptr below.
    memory.Attach(new QexUloMemoryBinaryStream(bytes.data(), bytes.size()));
    QexUloSR<QexIUloInputStream> stream;
    stream.Attach(new QexUloBinaryStreamInputWrapper(memory.Get(), nullptr));
    return stream;
}

// A stream that announces more bytes than it delivers.
class ShortStream : public QexIUloInputStream {
public:
    HRESULT Seek(int origin, std::int64_t offset) override {
        // Seeking to the end with offset 0 reports position 10, which a reader takes as the
        // length.
        if (origin == QexIUloBinaryStream::SeekEnd)
            _position = 10 + offset;
        else if (origin == QexIUloBinaryStream::SeekBegin)
            _position = offset;
        return S_OK;
    }
    HRESULT Read(std::int64_t size, void* bytes, std::int64_t& read) override {
        // Never more than 3 bytes are delivered: a request for 10 gets 3. The S_FALSE returned
        // below counts as success, so only the byte count reveals the shortfall.
        read = size > 3 ? 3 : size;
        std::memset(bytes, 'x', static_cast<std::size_t>(read));
        return S_FALSE;
    }
    HRESULT GetCurrentPosition(std::int64_t& position) override {
        position = _position;
        return S_OK;
    }
    HRESULT Flush() override { return S_OK; }

private:
    std::int64_t _position = 0;
};

TEST(QexUloIOUtils, ReadsTheWholeStreamFromItsStart) {
    for (const std::string_view content : {std::string_view("{\"a\":1}"), std::string_view("")}) {
        auto stream = StreamOver(content);
        std::int64_t end = 0;
        stream->Seek(QexIUloBinaryStream::SeekEnd, 0); // a reader already went through it
        char* bytes = nullptr;
        ASSERT_EQ(QexUloIOUtils::ReadBytes(stream.Get(), bytes, end), S_OK);
        EXPECT_EQ(end, static_cast<std::int64_t>(content.size()));
        // Building a string from the bare pointer relies on the terminator behind the content. An
        // empty stream therefore has to give a real one-character buffer and not null.
        EXPECT_EQ(std::string(bytes), content);
        EXPECT_EQ(bytes[content.size()], '\0');
        // The buffer belongs to the caller and is released with free, not delete.
        std::free(bytes);

        // Starting with "old" shows that the text is replaced and not appended to, even when the
        // stream is empty.
        QexUloUTF8String text("old");
        ASSERT_EQ(QexUloIOUtils::ToString(stream.Get(), text), S_OK);
        EXPECT_EQ(text, content);
        EXPECT_EQ(text.GetPayload()[text.GetLengthInByte()], '\0');
    }
}

TEST(QexUloIOUtils, ParsesJsonIntoAnAnyValueOrAnObject) {
    auto stream = StreamOver(R"({"name":"bolt","count":3})");
    QexUloAny value;
    ASSERT_EQ(QexUloIOUtils::ReadBytes(stream.Get(), value), S_OK);
    EXPECT_EQ(value.GetKind(), QexUloKind_Map);

    QexUloJsonObject object;
    // The same stream is read a second time without a seek in between, which works because the
    // helper goes back to the start itself.
    ASSERT_EQ(QexUloIOUtils::ReadBytes(stream.Get(), object), S_OK);
    int count = 0;
    EXPECT_EQ(object.GetInt("count", count), S_OK);
    EXPECT_EQ(count, 3);

    auto broken = StreamOver("{\"name\":");
    // Only a negative result, meaning failure, is required here; the exact code for malformed JSON
    // is left open.
    EXPECT_LT(QexUloIOUtils::ReadBytes(broken.Get(), value), 0);
    EXPECT_LT(QexUloIOUtils::ReadBytes(broken.Get(), object), 0);
}

TEST(QexUloIOUtils, NullStreamLeavesEveryOutputUnchanged) {
    // The outputs start with values no successful read would give, so a helper that resets them to
    // null or zero is noticed as well.
    char sentinel = 's';
    char* bytes = &sentinel;
    std::int64_t length = 7;
    EXPECT_EQ(QexUloIOUtils::ReadBytes(nullptr, bytes, length), E_INVALIDARG);
    EXPECT_EQ(bytes, &sentinel);
    EXPECT_EQ(length, 7);
    QexUloAny value = QexUloAny::BuildDefaultValue(QexUloKind_Integer);
    EXPECT_EQ(QexUloIOUtils::ReadBytes(nullptr, value), E_INVALIDARG);
    EXPECT_EQ(value.GetKind(), QexUloKind_Integer);
    QexUloJsonObject object;
    EXPECT_EQ(QexUloIOUtils::ReadBytes(nullptr, object), E_INVALIDARG);
    QexUloUTF8String text("kept");
    EXPECT_EQ(QexUloIOUtils::ToString(nullptr, text), E_INVALIDARG);
    EXPECT_EQ(text, "kept");
}

TEST(QexUloIOUtils, AShortReadFailsInsteadOfHandingOutUnreadBytes) {
    QexCheckCapture checks;
    QexUloSR<QexIUloInputStream> stream;
    stream.Attach(new ShortStream);
    char* bytes = nullptr;
    // -1 can be told apart from the announced 10, the delivered 3 and a reset to 0.
    std::int64_t length = -1;
    EXPECT_EQ(QexUloIOUtils::ReadBytes(stream.Get(), bytes, length), E_FAIL);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, -1);
    QexUloUTF8String text("kept");
    EXPECT_EQ(QexUloIOUtils::ToString(stream.Get(), text), E_FAIL);
    EXPECT_EQ(text, "kept");
    // Each of the two calls reports its short read through a failed check in addition to returning
    // E_FAIL.
    EXPECT_EQ(checks.Failed().size(), 2u);
}

} // namespace
