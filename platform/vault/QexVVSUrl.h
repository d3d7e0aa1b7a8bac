#pragma once
// The URL of a file in the virtual vault, kept as its text; the default URL is empty.
#include <qex/QexUnicodeString.h>

class QexVVSUrl {
public:
    QexVVSUrl() = default;
    explicit QexVVSUrl(const QexUnicodeString& text) : _text(text) {}

    bool IsEmpty() const { return _text.IsEmpty(); }
    QexUnicodeString ToUnicodeString() const { return _text; }

    friend bool operator==(const QexVVSUrl& a, const QexVVSUrl& b) { return a._text == b._text; }
    friend bool operator!=(const QexVVSUrl& a, const QexVVSUrl& b) { return !(a == b); }

private:
    QexUnicodeString _text;
};
