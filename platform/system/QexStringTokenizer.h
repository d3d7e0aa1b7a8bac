#pragma once
// Splits a text at a separator. Each call gives the next piece, in order: the text between two
// separators (empty between two adjacent ones), and once the last piece is given, the empty text
// for ever ("a,b" gives "a", "b", then ""). Callers stop at the first empty piece. A separator of
// several bytes is stepped over whole; an empty separator gives the whole text as one piece.
#include <cstddef>
#include <string>
#include <string_view>

#include <qex/QexUnicodeString.h>

class QexStringTokenizer {
public:
    // Both texts are copied: the tokenizer may outlive the caller's strings.
    QexStringTokenizer(std::string_view text, std::string_view separator)
        : _text(text), _separator(separator) {}

    QexUnicodeString GetNextToken();

private:
    std::string _text;
    std::string _separator;
    std::size_t _position = 0;
    bool _done = false;
};
