/*
 * Cuts a text into tokens, one per GetNextToken call, with _position carrying the progress from
 * call to call. Each call finds the next separator that is not the tail of an escaped one, copies
 * the piece before it, turns escaped separators in that piece back into plain ones and moves
 * _position past the separator.
 */
#include <havrel/QexPLMParsingCapabilites.h>

#include <string>

namespace {

int Find(const std::string& text, const std::string& what, std::size_t from) {
    if (what.empty() || from > text.size())
        return -1;
    const std::size_t at = text.find(what, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

QexPLMParsingCapabilites::QexPLMParsingCapabilites(const QexUnicodeString& text,
                                                   const QexUnicodeString& separator,
                                                   const QexUnicodeString& escapedSeparator)
    : _text(text), _separator(separator), _escapedSeparator(escapedSeparator),
      _length(text.GetLengthInByte()) {}

void QexPLMParsingCapabilites::GetNextToken(QexUnicodeString& token) {
    // Equality still yields a token: it is the empty one after a trailing separator.
    if (_position > _length) {
        token = QexUnicodeString();
        return;
    }
    const std::string& text = _text.str();
    const std::string& separator = _separator.str();
    const std::string& escaped = _escapedSeparator.str();
    // With separator "," and escape "\,", the text "a\,b,c" first gives s = 2 and e = 1, so both
    // move on to s = 4 and e = -1; the token is "a,b" and _position becomes 5.
    int s = Find(text, separator, static_cast<std::size_t>(_position));
    int e = Find(text, escaped, static_cast<std::size_t>(_position));
    bool skippedEscape = false;
    // A separator right after the start of an escaped separator is that escape's tail, not an end.
    while (e != -1 && s == e + 1) {
        skippedEscape = true;
        e = Find(text, escaped, static_cast<std::size_t>(e) + 1);
        s = Find(text, separator, static_cast<std::size_t>(s) + 1);
    }
    const int end = s == -1 ? _length : s;
    std::string piece =
        text.substr(static_cast<std::size_t>(_position), static_cast<std::size_t>(end - _position));
    // An escape was found here, so the searched text is not empty, which ReplaceAll needs to
    // finish.
    if (skippedEscape)
        ReplaceAll(piece, escaped, separator);
    token = QexUnicodeString(std::move(piece));
    // Past the whole separator (not one character), and always forward, even for an empty separator.
    _position = end + (separator.empty() ? 1 : static_cast<int>(separator.size()));
}
