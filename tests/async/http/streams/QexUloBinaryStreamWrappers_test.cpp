/*
 * Checks that the output and input wrappers pass their calls on to a binary stream and keep what
 * they wrap alive. Written bytes are looked up directly in the memory stream, and reading covers
 * seeking, position and a read past the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMUloSharedBuffer.h>
#include <havrel/QexUloBinaryStreamInputWrapper.h>
#include <havrel/QexUloBinaryStreamOutputWrapper.h>

namespace {

TEST(QexUloBinaryStreamWrappers, ForwardToTheWrappedStream) {
    QexUloSR<QexUloMemoryBinaryStream> memory;
    memory.Attach(new QexUloMemoryBinaryStream);
    QexUloSR<QexIUloOutputStream> out;
    out.Attach(new QexUloBinaryStreamOutputWrapper(memory.Get()));
    ASSERT_EQ(out->Write(5, "hello"), S_OK);
    EXPECT_EQ(out->Flush(), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory->GetData().data()), memory->GetData().size()),
              "hello");

    // The input wrapper keeps the shared buffer its stream reads alive after the creator lets go.
    char* bytes = static_cast<char*>(std::malloc(5));
    std::memcpy(bytes, "bytes", 5);
    QexUloSR<QexPLMUloSharedBuffer> buffer;
    buffer.Attach(new QexPLMUloSharedBuffer(bytes, 5));
    QexUloSR<QexIUloBinaryStream> view;
    view.Attach(new QexUloMemoryBinaryStream(buffer->GetBuffer(), 5, true));
    QexUloSR<QexIUloInputStream> in;
    in.Attach(new QexUloBinaryStreamInputWrapper(view.Get(), buffer.Get()));
    buffer.Reset();
    // From here on the wrapper is the only way to the data, so it must hold a reference to the
    // stream too.
    view.Reset();
    char read[8] = {};
    std::int64_t count = 0;
    // Starting at offset 1 of "bytes", three bytes give "yte" and leave the position at 4.
    ASSERT_EQ(in->Seek(QexIUloBinaryStream::SeekBegin, 1), S_OK);
    EXPECT_EQ(in->Read(3, read, count), S_OK);
    EXPECT_EQ(std::string(read, 3), "yte");
    std::int64_t position = 0;
    EXPECT_EQ(in->GetCurrentPosition(position), S_OK);
    EXPECT_EQ(position, 4);
    // One byte is left of the eight requested. S_FALSE is still a success code, so a caller has to
    // look at count to notice the short read.
    EXPECT_EQ(in->Read(8, read, count), S_FALSE);
    EXPECT_EQ(count, 1);
}

} // namespace
