// Text forms of any-values: value texts (one value or all values joined) and readable dumps.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string>

#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexIVDUloHelpers.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexSysLog.h>

namespace {

// The buffer holds any 64-bit integer, which takes at most 20 characters. to_chars ignores the
// locale, so no digit grouping can slip in.
template <class N> std::string Decimal(N value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// These are spellings that ReadBoolean accepts, so a written boolean can be converted back.
const char* BooleanText(bool value) {
    return value ? "TRUE" : "FALSE";
}

// The text of the value at a position for the dumps; false when nothing is written.
bool DumpValue(const QexUloAny& any, AttrTypes type, int index, QexPLMUloHelpers::BinaryToText binary,
               QexPLMUloHelpers::TimeToText time, QexPLMUloHelpers::EnumToText enumeration, bool whole,
               std::string& out) {
    // Positions start at 1. Failures are not reported here, as the callers differ in what they do
    // with them. Without its converter a Binary, Date or Enum value gives false, not an error.
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        if (QexIVDUloHelpers::GetString(any, s, index) != S_OK)
            return false;
        out = s.str();
        return true;
    }
    case AttrTypes_Integer: {
        int i = 0;
        if (QexIVDUloHelpers::GetInteger(any, i, index) != S_OK)
            return false;
        out = Decimal(i);
        return true;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        // A single rich double is a map and is read as a whole, so index plays no part; other
        // values are read at the position.
        const HRESULT hr = QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any)
                               ? QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(any, d)
                               : QexIVDUloHelpers::GetDouble(any, d, index);
        QexUnicodeString s;
        // The read result is tested first, so a number that was not read is never encoded.
        if (hr != S_OK || FAILED(QexIVDDBAbstractionServices::GetCEncodedDouble(d, s)))
            return false;
        out = s.str();
        return true;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        if (QexIVDUloHelpers::GetBoolean(any, b, index) != S_OK)
            return false;
        out = BooleanText(b);
        return true;
    }
    case AttrTypes_Binary: {
        QexBinary bytes;
        if (!binary || QexIVDUloHelpers::GetBinary(any, bytes, index) != S_OK)
            return false;
        out = binary(bytes).str();
        return true;
    }
    case AttrTypes_Date: {
        QexTime t;
        if (!time || QexIVDUloHelpers::GetTime(any, t, index) != S_OK)
            return false;
        out = time(t).str();
        return true;
    }
    case AttrTypes_Enum: {
        QexUloAny element;
        if (!enumeration)
            return false;
        // A single value goes to the converter itself; an element of a list has to be taken out
        // first.
        if (whole)
            element = any;
        else if (FAILED(any.GetElement(index, element)))
            return false;
        out = enumeration(element).str();
        return true;
    }
    default:
        return false;
    }
}

// The items of the map at a position of a value, "(key: value)" each, appended to out.
void AppendMapItems(const QexUloAny& any, int position, std::string& out) {
    QexUloAny map;
    if (FAILED(any.GetElement(position, map)) || map.GetKind() != QexUloKind_Map)
        return;
    const int n = map.GetMapItemCount();
    for (int i = 1; i <= n; ++i) {
        QexUloKeyString key;
        QexUloAny item;
        // Items that cannot be read, or are not a text, double or integer, leave no trace in the
        // output, so it may show fewer pairs than the map has items.
        if (FAILED(map.GetMapItemAt(i, key, item)))
            continue;
        std::string value;
        if (item.GetKind() == QexUloKind_String) {
            QexUnicodeString s;
            item.GetString(s);
            value = s.str();
        } else if (item.GetKind() == QexUloKind_Double) {
            double d = 0.0;
            item.GetDouble(d);
            // Six significant digits are meant for reading by eye: 1234567.0 shows as 1.23457e+06.
            value = QexPLMNumberText::FormatShort(d);
        } else if (item.GetKind() == QexUloKind_Integer) {
            std::int64_t i64 = 0;
            item.GetLong(i64);
            value = Decimal(i64);
        } else {
            continue;
        }
        // Pairs follow each other without a separator, as in "(val: 2.5)(str: 2.50)".
        out += "(" + key.GetText().str() + ": " + value + ")";
    }
}

} // namespace

// Writes the text of the value at index, counted from 1. S_OK means that out was written; S_FALSE
// means that the value has no text and out was left alone. A multi-valued any is refused unless
// allowMulti is set, which the joining callers do while they step through the positions.
HRESULT QexPLMUloHelpers::_AsString(const QexUloAny& any, QexUnicodeString& out, int index,
                                    BinaryToText binary, TimeToText time, EnumToText enumeration,
                                    unsigned char allowMulti) {
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = GetType(any, type, multi);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(!multi || allowMulti))
        return E_UNEXPECTED;
    int size = 0;
    QexIVDUloHelpers::GetSize(any, size);
    // Applies at the first position alone, and comes before the type switch, so an empty value
    // returns S_FALSE even if the converter for its type is missing.
    if (!QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() && index == 1 && size == 0)
        return S_FALSE;
    // Sorts the result of a read: empty becomes S_FALSE without a report, S_OK passes, and
    // anything else is reported and passed on. The cases below write out for S_OK only, so another
    // success code does not produce a text.
    auto read = [&](HRESULT code) {
        // An empty value of a declared type has no text.
        if (code == S_QEX_EMPTY_VALUE)
            return S_FALSE;
        QEX_CHECK(code == S_OK);
        return code;
    };
    switch (type) {
    case AttrTypes_String: {
        QexUnicodeString s;
        hr = read(QexIVDUloHelpers::GetString(any, s, index));
        if (hr == S_OK)
            out = s;
        return hr;
    }
    case AttrTypes_Binary: {
        QexBinary bytes;
        // A converter is needed just for the type that uses it. Its absence is an error here,
        // whereas DumpValue merely writes nothing.
        if (!QEX_CHECK(binary))
            return E_FAIL;
        hr = read(QexIVDUloHelpers::GetBinary(any, bytes, index));
        if (hr == S_OK)
            out = binary(bytes);
        return hr;
    }
    case AttrTypes_Integer: {
        int i = 0;
        hr = read(QexIVDUloHelpers::GetInteger(any, i, index));
        if (hr == S_OK)
            out = Decimal(i);
        return hr;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        if (QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any))
            hr = QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(any, d);
        else
            hr = QexIVDUloHelpers::GetDouble(any, d, index);
        // Both ways of reading the double meet here, so emptiness is settled before any number is
        // encoded.
        hr = read(hr);
        if (hr != S_OK)
            return hr;
        QexUnicodeString s;
        hr = QexIVDDBAbstractionServices::GetCEncodedDouble(d, s);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        out = s;
        return S_OK;
    }
    case AttrTypes_Date: {
        QexTime t;
        if (!QEX_CHECK(time))
            return E_FAIL;
        hr = read(QexIVDUloHelpers::GetTime(any, t, index));
        if (hr == S_OK)
            out = time(t);
        return hr;
    }
    case AttrTypes_Enum: {
        QexUloAny element;
        if (!QEX_CHECK(enumeration))
            return E_FAIL;
        // The element is taken out even for a single value, at index 1, because the converter
        // works on an any-value and not on a position.
        hr = any.GetElement(index, element);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        out = enumeration(element);
        return S_OK;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        hr = read(QexIVDUloHelpers::GetBoolean(any, b, index));
        if (hr == S_OK)
            out = BooleanText(b);
        return hr;
    }
    default:
        // AsString and AsStringLegacy return before this point when the type is AttrTypes_None, so
        // it is reached by other types that have no case above.
        QexSysLogAbend("***ERROR*** not implemented");
        return E_NOTIMPL;
    }
}

// Gives one text for the whole value. A single value comes straight from _AsString; several are
// joined with the separator between them. S_FALSE means that there is nothing to write, and out is
// then empty.
HRESULT QexPLMUloHelpers::AsString(const QexUloAny& any, QexUnicodeString& out,
                                   const QexUnicodeString& separator, BinaryToText binary, TimeToText time,
                                   EnumToText enumeration) {
    out = QexUnicodeString();
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = GetType(any, type, multi);
    if (FAILED(hr))
        return hr;
    if (type == AttrTypes_None)
        return S_FALSE;
    if (!multi) {
        hr = _AsString(any, out, 1, binary, time, enumeration, 0);
        // For a single value every other code is turned into E_UNEXPECTED, while a failing list
        // element returns its own code.
        if (hr == S_OK || hr == S_FALSE)
            return hr;
        QEX_CHECK(hr == S_OK);
        return E_UNEXPECTED;
    }
    // hr still holds the result of GetType, so an empty multi-valued any is told apart from the
    // S_FALSE of a size of 0.
    if (hr == S_QEX_EMPTY_VALUE)
        return hr;
    int n = 0;
    QexIVDUloHelpers::GetSize(any, n);
    if (n == 0)
        return S_FALSE;
    std::string text;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            text += separator.str();
        // A fresh text per turn: an element without a text returns S_FALSE and leaves it empty, so
        // it keeps its place. The values "a", none and "c" with ";" give "a;;c".
        QexUnicodeString one;
        hr = _AsString(any, one, i, binary, time, enumeration, 1);
        if (FAILED(hr)) {
            QEX_CHECK(SUCCEEDED(hr));
            // The part joined so far is handed out along with the failure. If the third value
            // fails, the text is "a;b;", as its separator was already added.
            out = text;
            return hr;
        }
        text += one.str();
    }
    out = text;
    return S_OK;
}

// Differs from AsString for several values: it writes the first one and ignores the rest, which is
// why it takes no separator.
HRESULT QexPLMUloHelpers::AsStringLegacy(const QexUloAny& any, QexUnicodeString& out, BinaryToText binary,
                                         TimeToText time, EnumToText enumeration) {
    out = QexUnicodeString();
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = GetType(any, type, multi);
    if (FAILED(hr))
        return hr;
    if (type == AttrTypes_None)
        return S_FALSE;
    if (!multi) {
        hr = _AsString(any, out, 1, binary, time, enumeration, 0);
        if (hr == S_OK || hr == S_FALSE)
            return hr;
        QEX_CHECK(hr == S_OK);
        return E_UNEXPECTED;
    }
    if (hr == S_QEX_EMPTY_VALUE)
        return hr;
    int n = 0;
    QexIVDUloHelpers::GetSize(any, n);
    if (n == 0)
        return S_FALSE;
    hr = _AsString(any, out, 1, binary, time, enumeration, 1);
    if (FAILED(hr)) {
        QEX_CHECK(SUCCEEDED(hr));
        return hr;
    }
    // A first value without a text also ends here, so S_OK may come with an empty out.
    return S_OK;
}

// Gives one text per value of a multi-valued any; a single value is refused with E_FAIL. An empty
// list succeeds and adds nothing. The loop appends to out without clearing it, so a caller that
// wants these texts alone passes an empty array.
HRESULT QexPLMUloHelpers::AsListOfString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out,
                                         BinaryToText binary, TimeToText time, EnumToText enumeration) {
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    if (FAILED(GetType(any, type, multi)) || !multi)
        return E_FAIL;
    int n = 0;
    QexIVDUloHelpers::GetSize(any, n);
    if (n == 0)
        return S_OK;
    // Texts need no conversion, so the whole list is fetched in one call.
    if (type == AttrTypes_String)
        return QexIVDUloHelpers::GetString(any, out);
    for (int i = 1; i <= n; ++i) {
        std::string text;
        if (type == AttrTypes_Double) {
            // A double whose encoding fails is left out, with a report.
            if (!QEX_CHECK(DumpValue(any, type, i, binary, time, enumeration, false, text)))
                continue;
        } else if (type == AttrTypes_Enum || type == AttrTypes_Integer || type == AttrTypes_Boolean ||
                   type == AttrTypes_Binary || type == AttrTypes_Date) {
            // For these types the first value that cannot be written ends the call, and the texts
            // before it stay in out. Doubles above are skipped instead, so their positions in the
            // result may no longer match those in the value.
            if (!DumpValue(any, type, i, binary, time, enumeration, false, text))
                return E_FAIL;
        } else {
            return E_FAIL;
        }
        out.Append(QexUnicodeString(text));
    }
    return S_OK;
}

// Adds to what text already holds, so several dumps can be chained. The result of GetType is not
// looked at: a type that stays AttrTypes_None ends in the "NOT IMPLEMENTED" branch.
void QexPLMUloHelpers::Dump(const QexUloAny& any, QexUnicodeString& text, BinaryToText binary,
                            TimeToText time, EnumToText enumeration) {
    static const std::string empty = "empty";
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    GetType(any, type, multi);
    std::string out = text.str();
    const bool known = type == AttrTypes_String || type == AttrTypes_Integer || type == AttrTypes_Double ||
                       type == AttrTypes_Boolean || type == AttrTypes_Binary || type == AttrTypes_Date ||
                       type == AttrTypes_Enum;
    if (!known) {
        out += "NOT IMPLEMENTED";
    } else if (multi) {
        int n = 0;
        QexIVDUloHelpers::GetSize(any, n);
        if (n == 0) {
            out += empty;
        } else {
            // Three integers give "size:3,(1,2,3)".
            out += "size:" + Decimal(n) + ",(";
            for (int i = 1; i <= n; ++i) {
                if (i > 1)
                    out += ",";
                std::string one;
                // A value that cannot be written leaves its place empty between the commas, as in
                // "size:3,(1,,3)", so the count and the positions still agree.
                if (DumpValue(any, type, i, binary, time, enumeration, false, one))
                    out += one;
            }
            out += ")";
        }
    } else {
        std::string one;
        const bool written = DumpValue(any, type, 1, binary, time, enumeration, true, one);
        // A text that is empty and a text that could not be read both show as "empty", because one
        // has no characters in either case. For other types an unreadable value adds nothing.
        if (type == AttrTypes_String && one.empty())
            out += empty;
        else if (written)
            out += one;
    }
    text = QexUnicodeString(std::move(out));
}

// Starts from an empty text, so the result holds this value's dump and nothing before it.
QexUnicodeString QexPLMUloHelpers::Dump(const QexUloAny& any, BinaryToText binary, TimeToText time,
                                        EnumToText enumeration) {
    QexUnicodeString text;
    Dump(any, text, binary, time, enumeration);
    return text;
}

// Adds the items of the map at the position to text. An element that is not a map leaves text as
// it was.
void QexPLMUloHelpers::DumpMap(const QexUloAny& any, QexUnicodeString& text, int position) {
    // Positions run from 1 to the size: 0 would read before the first value.
    if (position < 1 || position > any.GetSize())
        return;
    std::string out = text.str();
    AppendMapItems(any, position, out);
    text = QexUnicodeString(std::move(out));
}

void QexPLMUloHelpers::DumpListContainingMap(const QexUloArray<QexUloAny>& values, QexUnicodeString& text) {
    // One text grows for the whole list: copying it once per element would cost its length squared.
    std::string out = text.str();
    // The array counts from 1, like the positions in an any-value.
    for (int i = 1; i <= values.Size(); ++i) {
        // The separator depends on the position and not on what was written, so an element that is
        // not a map still leaves its ", " behind.
        if (i > 1)
            out += ", ";
        const QexUloAny& element = values[i];
        // Just the first map of an element is written, even if the element is itself a list of
        // maps.
        if (element.GetSize() >= 1 && element.GetKind() == QexUloKind_Map)
            AppendMapItems(element, 1, out);
    }
    text = QexUnicodeString(std::move(out));
}

// Takes an any-value and returns a text, the form in which _AsString and DumpValue call their
// enumeration converter. The result is a number, as Convert expects it.
QexUnicodeString QexPLMUloHelpers::ExtractIntFromEnum(const QexUloAny& any) {
    int index = 0;
    // The kinds are tested before the read, so GetEnum runs for enumeration values alone. A
    // failure has no code to travel in: "invalid ENUM" becomes part of the text that is being
    // built.
    if (!QEX_CHECK(any.GetKind() == QexUloKind_Reference &&
                   any.GetEffectiveElementKind() == QexUloKind_Enum && any.GetEnum(index, 1) == S_OK))
        return QexUnicodeString("invalid ENUM");
    return QexUnicodeString(Decimal(index));
}

// Counterpart of ExtractIntFromEnum that gives the key, the form Convert2 reads; a text written
// with one does not suit the other family.
QexUnicodeString QexPLMUloHelpers::ExtractKeyFromEnum(const QexUloAny& any) {
    QexUloKeyString key;
    if (!QEX_CHECK(any.GetKind() == QexUloKind_Reference &&
                   any.GetEffectiveElementKind() == QexUloKind_Enum && any.GetEnum(key, 1) == S_OK))
        return QexUnicodeString("invalid ENUM");
    return key.GetText();
}

QexUnicodeString QexPLMUloHelpers::ConvertTime_t(const QexTime& time) {
    // Plain decimal seconds, which the Date case of ConvertByAttribute reads back with ScanInt64.
    return QexUnicodeString(Decimal(time.GetSeconds()));
}
