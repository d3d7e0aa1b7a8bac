#pragma once
// The word lists of TCL answer lines: words separated by blanks (space or tab), each bare (no blank,
// brace, double quote or backslash) or brace-quoted with balanced braces and the escapes \{ \} \\ \n \r.
// Reading hands out raw words (escapes kept) so that a braced word can itself be read as a list.
#include <string>
#include <string_view>

class QexA5TclWords {
public:
    struct Word {
        std::string_view raw; // between the braces for a braced word
        bool braced = false;
        bool escaped = false; // holds a backslash: its text needs Unescape
    };

    explicit QexA5TclWords(std::string_view iText) : _text(iText) {}

    // The next word: true with it, false at the end of the text. A fault (an unbalanced brace, a quote
    // or backslash in a bare word, text glued to a closing brace) sets Failed() and answers false.
    bool Next(Word& oWord);
    bool Failed() const { return _failed; }

    // The text of a raw word with its escapes resolved, appended to out; false for a bad escape.
    static bool Unescape(std::string_view iRaw, std::string& oText);
    // Appends the word that reads back as text: bare when it can be, else braced with escapes.
    static void AppendWord(std::string_view iText, std::string& oLine);

private:
    std::string_view _text;
    std::size_t _pos = 0;
    bool _failed = false;
};
