#pragma once
// Splits a text into tokens at a separator, letting an escaped form of the separator (typically the
// separator preceded by one escape character) stand inside a token. After the last token every call
// gives the empty text, which callers take as the end; a text ending in a separator gives one more,
// empty, token first.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMParsingCapabilites {
public:
    QexPLMParsingCapabilites(const QexUnicodeString& text, const QexUnicodeString& separator,
                             const QexUnicodeString& escapedSeparator);
    QexPLMParsingCapabilites(const QexPLMParsingCapabilites& other) = default;

    void GetNextToken(QexUnicodeString& token);

private:
    QexUnicodeString _text;
    QexUnicodeString _separator;
    QexUnicodeString _escapedSeparator;
    // Offsets into the UTF-8 form of the text: the search works on bytes, which gives the same tokens.
    int _position = 0;
    int _length = 0;
};
