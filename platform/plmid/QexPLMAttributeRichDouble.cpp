/*
 * Converts a rich double to its any-value form and back. ToAny picks the plain or the map form by
 * whether any text is present, and FromAny accepts both. The key functions are shared by the two
 * directions, which keeps the map's keys the same for writing and reading.
 */
#include "QexPLMAttributeRichDouble.h"

namespace {
const QexUloKeyString& Val() {
    static const QexUloKeyString k("val");
    return k;
}
const QexUloKeyString& Str() {
    static const QexUloKeyString k("str");
    return k;
}
const QexUloKeyString& Unit() {
    static const QexUloKeyString k("unit");
    return k;
}
const QexUloKeyString& Dim() {
    static const QexUloKeyString k("dim");
    return k;
}

// Leaves the key out for an empty text; TextItem reads a missing key as empty, so nothing is lost.
void PutText(QexUloAny& map, const QexUloKeyString& key, std::string_view text) {
    if (text.empty())
        return;
    QexUloAny v;
    v.SetString(text);
    map.SetMapItem(key, v);
}

QexUnicodeString TextItem(const QexUloAny& map, const QexUloKeyString& key) {
    QexUloAny item;
    QexUnicodeString text;
    if (SUCCEEDED(map.GetMapItem(key, item)))
        item.GetString(text);
    return text;
}
} // namespace

QexUloAny QexPLMAttributeRichDouble::ToAny() const {
    QexUloAny out;
    QexUloAny value;
    value.SetDouble(_value);
    // 2.5 alone stays a plain double; 2.5 with unit "mm" becomes a map of "val" 2.5 and "unit"
    // "mm".
    if (_text.IsEmpty() && _unit.IsEmpty() && _dimension.IsEmpty())
        return value;
    out.SetMapItem(Val(), value);
    PutText(out, Str(), _text);
    PutText(out, Unit(), _unit.GetText());
    PutText(out, Dim(), _dimension.GetText());
    return out;
}

bool QexPLMAttributeRichDouble::FromAny(const QexUloAny& any, QexPLMAttributeRichDouble& out) {
    double d = 0.0;
    if (any.GetKind() == QexUloKind_Double && !any.IsList()) {
        if (any.GetDouble(d) != S_OK)
            return false;
        out = QexPLMAttributeRichDouble(d);
        return true;
    }
    if (any.GetKind() != QexUloKind_Map || any.IsList())
        return false;
    QexUloAny value;
    // "val" is the one required key; the texts read below may be absent.
    if (FAILED(any.GetMapItem(Val(), value)) || value.GetDouble(d) != S_OK)
        return false;
    const QexUnicodeString unit = TextItem(any, Unit()), dim = TextItem(any, Dim());
    out = QexPLMAttributeRichDouble(d, TextItem(any, Str()),
                                    unit.IsEmpty() ? QexUloKeyString() : QexUloKeyString(unit),
                                    dim.IsEmpty() ? QexUloKeyString() : QexUloKeyString(dim));
    return true;
}
