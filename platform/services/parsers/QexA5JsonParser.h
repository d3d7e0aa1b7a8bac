#pragma once
// Parser of JSON row answers (docs/answer-format.md): the chunks are gathered and the whole document is
// parsed at the final chunk, straight into typed rows.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include <qex/QexA5Parser.h>

class QexA5JsonParser : public QexA5Parser {
public:
    QexA5JsonParser();
    ~QexA5JsonParser() override;

protected:
    HRESULT _scan(std::string_view iBytes, bool iFinal) override;

private:
    HRESULT _document();

    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    // The answer so far, with room for the JSON engine's padding at the end. Grown with realloc, which
    // moves the pages of a large block instead of copying its bytes.
    std::unique_ptr<char, Free> _text;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};
