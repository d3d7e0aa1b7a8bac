#pragma once
// A sharable holder of one byte buffer allocated on the C heap and its length: the buffer is freed when
// the last reference goes, so that streams and entities reading it can outlive its first owner.
#include <cstdint>

#include <qex/QexUloSharable.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMUloSharedBuffer : public QexUloSharable {
public:
    // Takes over bytes (malloc'd, or null for none) and its length; the holder frees it.
    QexPLMUloSharedBuffer(char* iBytes, std::int64_t iLength);
    QexPLMUloSharedBuffer(const QexPLMUloSharedBuffer&) = delete;
    QexPLMUloSharedBuffer& operator=(const QexPLMUloSharedBuffer&) = delete;

    const char* GetBuffer() const { return _bytes; }
    std::int64_t GetLength() const { return _length; }

protected:
    ~QexPLMUloSharedBuffer() override;

private:
    char* _bytes;
    std::int64_t _length;
};
