#pragma once
// A double with what was entered for it: the entered text (a C-encoded double text, possibly empty),
// its unit and its dimension. Its any-value form is a plain double when text, unit and dimension are
// empty, else a map of "val" (double) and, when not empty, "str", "unit" and "dim" (strings).
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

class QexPLMAttributeRichDouble {
public:
    QexPLMAttributeRichDouble() = default;
    explicit QexPLMAttributeRichDouble(double value) : _value(value) {}
    QexPLMAttributeRichDouble(double value, const QexUnicodeString& text, const QexUloKeyString& unit,
                              const QexUloKeyString& dimension)
        : _value(value), _text(text), _unit(unit), _dimension(dimension) {}

    double GetDouble() const { return _value; }
    const QexUnicodeString& GetText() const { return _text; }
    const QexUloKeyString& GetUnit() const { return _unit; }
    const QexUloKeyString& GetDimension() const { return _dimension; }

    QexUloAny ToAny() const;
    // A plain double, or a map holding a double under "val"; false (out unchanged) for anything else.
    static bool FromAny(const QexUloAny& any, QexPLMAttributeRichDouble& out);

    friend bool operator==(const QexPLMAttributeRichDouble&, const QexPLMAttributeRichDouble&) = default;

private:
    double _value = 0.0;
    QexUnicodeString _text;
    QexUloKeyString _unit;
    QexUloKeyString _dimension;
};
