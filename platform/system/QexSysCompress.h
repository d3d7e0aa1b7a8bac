#pragma once
// The system library's compression: zlib format (RFC 1950), as zlib's compress2 and compressBound.
#include <cstddef>

// Compresses srcLen bytes into dest, whose capacity *destLen gives; on success *destLen holds the
// compressed size. 0 on success; a negative zlib code otherwise (-5: dest too small, -2: bad level or
// arguments). Level 0 to 9, or -1 for the default.
int QexSysCompress2(unsigned char* dest, std::size_t* destLen, const unsigned char* src, std::size_t srcLen,
                    int level);
// The most a compression of len bytes can take.
std::size_t QexSysCompressBound(std::size_t len);
