/*
 * Wraps an RE2 expression compiled once in the constructor and then only read by the const
 * matching methods. Each of them checks IsValid before it runs the expression. Group texts and
 * pieces are copied out as QexUnicodeString, while the matches themselves are views into the
 * caller's text.
 */
#include <qex/QexUloRegExp.h>

#include <vector>

#include <re2/re2.h>

struct QexUloRegExp::Compiled {
    explicit Compiled(std::string_view pattern) : re(ToPiece(pattern), Options()) {}
    static re2::StringPiece ToPiece(std::string_view s) { return re2::StringPiece(s.data(), s.size()); }
    static RE2::Options Options() {
        RE2::Options options;
        options.set_log_errors(false); // a bad pattern is reported through IsValid, not on standard error
        return options;
    }
    RE2 re;
};

QexUloRegExp::QexUloRegExp(std::string_view pattern) : _compiled(std::make_unique<Compiled>(pattern)) {}

// Defined here because deleting Compiled needs its full definition, which the header lacks.
QexUloRegExp::~QexUloRegExp() = default;

bool QexUloRegExp::IsValid() const {
    return _compiled->re.ok();
}

bool QexUloRegExp::FullMatch(std::string_view text) const {
    return IsValid() && RE2::FullMatch(Compiled::ToPiece(text), _compiled->re);
}

bool QexUloRegExp::FullMatch(std::string_view text, QexUloArray<QexUnicodeString>& groups) const {
    if (!IsValid())
        return false;
    const RE2& re = _compiled->re;
    const int n = re.NumberOfCapturingGroups();
    // Slot 0 receives the whole match, so n groups need n + 1 slots and the copying loop starts at
    // 1. An unmatched group has null data.
    std::vector<re2::StringPiece> found(static_cast<std::size_t>(n) + 1);
    if (!re.Match(Compiled::ToPiece(text), 0, text.size(), RE2::ANCHOR_BOTH, found.data(), n + 1))
        return false;
    QexUloArray<QexUnicodeString> texts;
    for (int g = 1; g <= n; ++g)
        texts.Append(
            QexUnicodeString(std::string_view(found[g].data() ? found[g].data() : "", found[g].size())));
    groups = std::move(texts);
    return true;
}

bool QexUloRegExp::Search(std::string_view text) const {
    return IsValid() && RE2::PartialMatch(Compiled::ToPiece(text), _compiled->re);
}

HRESULT QexUloRegExp::Split(std::string_view text, QexUloArray<QexUnicodeString>& pieces) const {
    if (!IsValid())
        return E_INVALIDARG;
    const RE2& re = _compiled->re;
    const re2::StringPiece whole = Compiled::ToPiece(text);
    std::size_t pieceStart = 0, searchFrom = 0;
    re2::StringPiece match;
    // For "a,,b" cut at ",", the matches at 1 and 2 give "a" and "", and the tail from 3 gives
    // "b". The bound includes the text's end, where an empty match moves searchFrom past it and
    // ends the loop.
    while (searchFrom <= text.size() &&
           re.Match(whole, searchFrom, text.size(), RE2::UNANCHORED, &match, 1)) {
        const std::size_t at = static_cast<std::size_t>(match.data() - text.data());
        if (match.empty()) {
            // An empty match cuts nothing: look again one character further on.
            searchFrom = at + 1;
            // Skips UTF-8 continuation bytes (10xxxxxx), so the next search starts on a whole
            // character.
            while (searchFrom < text.size() && (static_cast<unsigned char>(text[searchFrom]) & 0xC0) == 0x80)
                ++searchFrom;
            continue;
        }
        pieces.Append(QexUnicodeString(text.substr(pieceStart, at - pieceStart)));
        pieceStart = searchFrom = at + match.size();
    }
    pieces.Append(QexUnicodeString(text.substr(pieceStart)));
    return S_OK;
}
