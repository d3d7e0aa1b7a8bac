/*
 * Compresses a whole buffer in one deflate call, using a stream kept by the calling thread. The
 * arguments are checked first, since the level picks the stream's slot and the sizes must fit
 * zlib's counters. A stream is set up on the first use of its level and only reset after that.
 */
#include <qex/QexSysCompress.h>

#include <array>
#include <limits>
#include <memory>

#include <zlib.h>

namespace {

struct StreamEnd {
    void operator()(z_stream* stream) const {
        deflateEnd(stream);
        delete stream;
    }
};
using Stream = std::unique_ptr<z_stream, StreamEnd>;

// One deflate state per thread and level, reset before each use: the same bytes as a fresh compress2,
// without allocating and clearing its window for every small text.
z_stream* ThreadStream(int level) {
    thread_local std::array<Stream, 11> streams; // levels -1 to 9
    // Level -1 takes slot 0 and level 9 slot 10; the caller must have checked the range.
    Stream& slot = streams[static_cast<std::size_t>(level + 1)];
    if (slot)
        return deflateReset(slot.get()) == Z_OK ? slot.get() : nullptr;
    Stream fresh(new z_stream{});
    if (deflateInit(fresh.get(), level) != Z_OK) {
        delete fresh.release(); // nothing to end
        return nullptr;
    }
    slot = std::move(fresh);
    return slot.get();
}

} // namespace

int QexSysCompress2(unsigned char* dest, std::size_t* destLen, const unsigned char* src, std::size_t srcLen,
                    int level) {
    if (!dest || !destLen || (!src && srcLen) || level < -1 || level > 9)
        return Z_STREAM_ERROR;
    // zlib counts the bytes in uInt, so a larger size would be cut short by the casts below.
    if (srcLen > std::numeric_limits<uInt>::max() || *destLen > std::numeric_limits<uInt>::max())
        return Z_BUF_ERROR;
    z_stream* stream = ThreadStream(level);
    if (!stream)
        return Z_MEM_ERROR;
    stream->next_in = const_cast<Bytef*>(src ? src : reinterpret_cast<const Bytef*>(""));
    stream->avail_in = static_cast<uInt>(srcLen);
    stream->next_out = dest;
    stream->avail_out = static_cast<uInt>(*destLen);
    const int rc = deflate(stream, Z_FINISH);
    // With Z_FINISH, Z_OK means that the output filled up before the stream ended, so it is
    // reported as a lack of room.
    if (rc != Z_STREAM_END)
        return rc == Z_OK || rc == Z_BUF_ERROR ? Z_BUF_ERROR : rc;
    *destLen = static_cast<std::size_t>(stream->total_out);
    return Z_OK;
}

std::size_t QexSysCompressBound(std::size_t len) {
    return compressBound(static_cast<uLong>(len));
}
