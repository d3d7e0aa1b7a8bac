#pragma once
// A regular expression for texts from outside: matching takes time linear in the text whatever the
// pattern (no backtracking), and a pattern that compiles to too large a program is refused. Patterns
// and texts are UTF-8; the syntax is the usual one (groups, classes, repetitions), without
// back-references.
#include <memory>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

class QexUloRegExp {
public:
    explicit QexUloRegExp(std::string_view pattern);
    ~QexUloRegExp();
    QexUloRegExp(const QexUloRegExp&) = delete;
    QexUloRegExp& operator=(const QexUloRegExp&) = delete;

    // False when the pattern did not compile; every match then fails.
    bool IsValid() const;

    // True when the whole text matches.
    bool FullMatch(std::string_view text) const;
    // The same; on a match groups is replaced by the texts of the pattern's groups, group 1 first (an
    // unmatched group gives an empty text). groups is unchanged when the text does not match.
    bool FullMatch(std::string_view text, QexUloArray<QexUnicodeString>& groups) const;
    // True when some part of the text matches.
    bool Search(std::string_view text) const;

    // Cuts text at every match and appends the pieces to pieces, in order, empty pieces kept: "a,,b" cut
    // at "," gives "a", "", "b"; a text without a match gives itself. An empty match cuts nothing.
    // E_INVALIDARG (nothing appended) for a pattern that did not compile.
    HRESULT Split(std::string_view text, QexUloArray<QexUnicodeString>& pieces) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> _compiled;
};
