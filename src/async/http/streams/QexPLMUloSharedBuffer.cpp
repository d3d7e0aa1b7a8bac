/*
 * Ties the length to the pointer: a null buffer gets length 0 whatever was passed, and free
 * accepts that null.
 */
#include <havrel/QexPLMUloSharedBuffer.h>

#include <cstdlib>

QexPLMUloSharedBuffer::QexPLMUloSharedBuffer(char* iBytes, std::int64_t iLength)
    : _bytes(iBytes), _length(iBytes ? iLength : 0) {}

QexPLMUloSharedBuffer::~QexPLMUloSharedBuffer() {
    std::free(_bytes);
}
