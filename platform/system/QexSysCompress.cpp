#include <qex/QexSysCompress.h>

#include <limits>

#include <zlib.h>

int QexSysCompress2(unsigned char* dest, std::size_t* destLen, const unsigned char* src, std::size_t srcLen,
                    int level) {
    if (!dest || !destLen || (!src && srcLen) || level < -1 || level > 9)
        return Z_STREAM_ERROR;
    if (srcLen > std::numeric_limits<uLong>::max() || *destLen > std::numeric_limits<uLong>::max())
        return Z_BUF_ERROR;
    uLongf out = static_cast<uLongf>(*destLen);
    const int rc = compress2(dest, &out, src ? src : reinterpret_cast<const Bytef*>(""),
                             static_cast<uLong>(srcLen), level);
    if (rc == Z_OK)
        *destLen = out;
    return rc;
}

std::size_t QexSysCompressBound(std::size_t len) {
    return compressBound(static_cast<uLong>(len));
}
