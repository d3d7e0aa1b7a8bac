/*
 * Splits a stored text by moving one byte offset past each separator found: with "a,b" it goes
 * from 0 to 2, and the failed search there marks the last piece.
 */
#include <qex/QexStringTokenizer.h>

QexUnicodeString QexStringTokenizer::GetNextToken() {
    if (_done)
        return QexUnicodeString();
    const std::size_t end = _separator.empty() ? std::string::npos : _text.find(_separator, _position);
    if (end == std::string::npos) {
        _done = true;
        return std::string_view(_text).substr(_position);
    }
    const std::string_view piece = std::string_view(_text).substr(_position, end - _position);
    _position = end + _separator.size();
    return piece;
}
