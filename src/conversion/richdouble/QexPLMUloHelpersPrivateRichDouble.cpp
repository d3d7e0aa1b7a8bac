// Rich doubles in any-values: form tests, keep-format checks, reading their parts, reducing them to
// plain doubles and building any-values from them.
#include <havrel/QexPLMDicCstDefPrivate.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexIVDUloHelpers.h>

namespace {
// The keys of a rich-double map come from the private dictionary-constant table; "val" and "str" are
// also the keep-format checks' own constants.
const QexUloKeyString& ValKey() {
    // Built on the first call, so the key does not depend on the order in which static objects of
    // different source files are set up.
    static const QexUloKeyString key("val");
    return key;
}
const QexUloKeyString& StrKey() {
    static const QexUloKeyString key("str");
    return key;
}
const QexUloKeyString& UnitKey() {
    return QexPLMDicCstDefPrivate::s().ksUnit;
}
const QexUloKeyString& DimKey() {
    return QexPLMDicCstDefPrivate::s().ksDim;
}

// The list test matters because callers read or copy the value as one number; a list of doubles
// has to take another way.
bool IsPlainDouble(const QexUloAny& any) {
    return any.GetKind() == QexUloKind_Double && !any.IsList();
}

// A missing item, an item that does not read as text and an empty text all give an empty key. The
// caller cannot tell them apart, which suits unit and dimension, since a rich double may lack
// both.
QexUloKeyString IdentifierItem(const QexUloKeyValueBlock& block, const QexUloKeyString& key) {
    QexUloAny item;
    QexUnicodeString text;
    if (FAILED(block.GetValue(key, item)) || item.GetString(text) != S_OK || text.IsEmpty())
        return QexUloKeyString();
    return QexUloKeyString(text);
}
} // namespace

// Judges the shape and not the keys: a map holding some other item but no "val" passes here and
// fails later, when its number is read.
bool QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(const QexUloAny& any) {
    return any.GetKind() == QexUloKind_Map && !any.IsList() && any.GetMapItemCount() >= 1;
}

// True when the list has at least one element and every element is a non-empty map. One plain
// double among the maps makes it false, so ConvertAnyRemovingRichDoubleFormat leaves such a mixed
// list as it is.
bool QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(const QexUloAny& any) {
    if (IsPureSingleRichDoubleFormat(any) || !any.IsList())
        return false;
    const int n = any.GetSize();
    if (n < 1)
        return false;
    QexUloAny element;
    for (int i = 1; i <= n; ++i)
        if (FAILED(any.GetElement(i, element)) || !IsPureSingleRichDoubleFormat(element))
            return false;
    return true;
}

// Calls itself for the elements of a list, so an empty list is valid. A single value passes as a
// plain double, or as a map with a "val" item whose "str", if there is one, is a non-empty text
// that reads as a double. The kind of "val" is not looked at here.
bool QexPLMUloHelpersPrivate::IsValidKeepFormat(const QexUloAny& any) {
    if (any.IsList()) {
        QexUloAny element;
        for (int i = 1; i <= any.GetSize(); ++i)
            if (!QEX_CHECK(SUCCEEDED(any.GetElement(i, element)) && IsValidKeepFormat(element)))
                return false;
        return true;
    }
    if (IsPlainDouble(any))
        return true;
    if (!QEX_CHECK(IsPureSingleRichDoubleFormat(any)))
        return false;
    QexUloAny item;
    if (!QEX_CHECK(SUCCEEDED(any.GetMapItem(ValKey(), item))))
        return false;
    // "str" is optional, so a map with "val" alone is valid. Once the item exists, it has to hold
    // a readable number.
    if (FAILED(any.GetMapItem(StrKey(), item)))
        return true;
    QexUnicodeString text;
    if (!QEX_CHECK(item.GetString(text) == S_OK && !text.IsEmpty()))
        return false;
    double d = 0.0;
    return QEX_CHECK(SUCCEEDED(QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(text, d)));
}

// Clears all outputs first and fills text, unit and dimension after the number has been read, so a
// failing map leaves them empty. A plain double gives its value and no text. For a map with "val"
// 2.5 and "str" "2.50", value becomes 2.5 and text stays "2.50" as entered.
HRESULT QexPLMUloHelpersPrivate::GetDoubleAndUnitAndDimUsingKeepFormat(const QexUloAny& any, double& value,
                                                                       QexUnicodeString& text,
                                                                       QexUloKeyString& unit,
                                                                       QexUloKeyString& dimension) {
    value = 0.0;
    text = QexUnicodeString();
    unit = QexUloKeyString();
    dimension = QexUloKeyString();
    if (IsPlainDouble(any))
        return any.GetDouble(value);
    if (!QEX_CHECK(IsPureSingleRichDoubleFormat(any)))
        return E_UNEXPECTED;
    QexUloKeyValueBlock block;
    HRESULT hr = any.GetMapAsBlock(block);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloAny item;
    QexUnicodeString entered;
    if (SUCCEEDED(block.GetValue(StrKey(), item)))
        item.GetString(entered);
    // An empty "str" counts as no text here, while IsValidKeepFormat refuses it.
    if (!entered.IsEmpty()) {
        double check = 0.0;
        // The text is parsed as a test and the number is dropped: value comes from "val", even if
        // the two differ.
        hr = QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(entered, check);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    hr = block.GetValue(ValKey(), item);
    // A success code other than S_OK also counts as a failure, so a "val" without a number is not
    // passed on as 0.
    if (SUCCEEDED(hr))
        hr = item.GetDouble(value) == S_OK ? S_OK : E_FAIL;
    if (FAILED(hr)) {
        value = 0.0;
        // An empty text with no "val" fails quietly; an entered text without "val" is a fault.
        if (!entered.IsEmpty())
            QEX_CHECK(SUCCEEDED(hr));
        return E_FAIL;
    }
    text = entered;
    unit = IdentifierItem(block, UnitKey());
    dimension = IdentifierItem(block, DimKey());
    return S_OK;
}

// The number is read as well and then dropped, so a map without a usable "val" fails even if it
// has a text. A plain double succeeds with an empty text.
HRESULT QexPLMUloHelpersPrivate::GetDoubleAsStrUsingKeepFormat(const QexUloAny& any, QexUnicodeString& text) {
    double value = 0.0;
    QexUloKeyString unit, dimension;
    return GetDoubleAndUnitAndDimUsingKeepFormat(any, value, text, unit, dimension);
}

HRESULT QexPLMUloHelpersPrivate::GetDoubleUsingKeepFormat(const QexUloAny& any, double& value) {
    QexUnicodeString text;
    QexUloKeyString unit, dimension;
    return GetDoubleAndUnitAndDimUsingKeepFormat(any, value, text, unit, dimension);
}

// Works in place on a single map or a list of maps. Any other value is left alone and gives S_OK
// with changed false, so callers can pass values of every kind. When reading a number fails, the
// value keeps its old content.
HRESULT QexPLMUloHelpersPrivate::ConvertAnyRemovingRichDoubleFormat(QexUloAny& any, bool& changed) {
    changed = false;
    if (IsPureSingleRichDoubleFormat(any)) {
        double value = 0.0;
        const HRESULT hr = GetDoubleUsingKeepFormat(any, value);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        any.SetDouble(value);
        changed = true;
        return S_OK;
    }
    if (IsPureListRichDoubleFormat(any)) {
        QexUloAny list;
        // The doubles are collected in a separate list that replaces the value at the end. If the
        // third of five elements fails, the value still holds its five maps.
        QexIVDUloHelpers::BuildEmptyTarget(QexUloKind_Double, 1, list);
        QexUloAny element;
        for (int i = 1; i <= any.GetSize(); ++i) {
            double value = 0.0;
            HRESULT hr = any.GetElement(i, element);
            if (SUCCEEDED(hr))
                hr = GetDoubleUsingKeepFormat(element, value);
            if (SUCCEEDED(hr))
                hr = QexIVDUloHelpers::AppendDouble(list, value);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                return hr;
        }
        any = std::move(list);
        changed = true;
    }
    return S_OK;
}

HRESULT QexPLMUloHelpersPrivate::ConvertAnyRemovingRichDoubleFormat(QexUloAny& any) {
    bool changed = false;
    return ConvertAnyRemovingRichDoubleFormat(any, changed);
}

// Entries are converted one after the other and written back under their own key, with the flags
// just read. The first failure ends the loop, and entries before it stay converted; a caller that
// needs all or nothing has to work on a copy.
HRESULT QexPLMUloHelpersPrivate::ConvertKvbRemovingRichDoubleFormat(QexUloKeyValueBlock& block) {
    for (int i = 1; i <= block.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        HRESULT hr = block.GetEntry(i, key, value, flags);
        bool changed = false;
        if (SUCCEEDED(hr))
            hr = ConvertAnyRemovingRichDoubleFormat(value, changed);
        // Entries that held no rich double are not written again.
        if (SUCCEEDED(hr) && changed)
            hr = block.SetValueAndMask(key, value, flags, 3);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

// The keep flag matters for a map alone: non-zero copies it with all its items, zero reduces it to
// its "val". A plain double is copied either way. A form that is neither gives E_FAIL and leaves
// out untouched.
HRESULT QexPLMUloHelpersPrivate::SetAnyUsingRichDouble(const QexPLMAttributeRichDouble& value,
                                                       unsigned char keep, QexUloAny& out) {
    const QexUloAny form = value.ToAny();
    if (IsPlainDouble(form)) {
        out = form;
        return S_OK;
    }
    if (!IsPureSingleRichDoubleFormat(form))
        return E_FAIL;
    if (keep) {
        out = form;
        return S_OK;
    }
    double d = 0.0;
    HRESULT hr = GetDoubleUsingKeepFormat(form, d);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    hr = QexIVDUloHelpers::SetDouble(out, d);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::SetAnyUsingRichDoubles(const QexUloArray<QexPLMAttributeRichDouble>& values,
                                                        unsigned char keep, QexUloAny& out) {
    // Emptied before any value is read, so a failure further down leaves an unset value and not a
    // partial list. No values at all give an empty list that still declares its kind.
    out.Unset();
    // A list of maps is a list of any-values declaring maps; a list of plain doubles is a double list.
    QexUloAny list = keep ? QexUloAny::BuildEmptyTarget(QexUloKind_Map, true)
                          : QexUloAny::BuildDefaultValue(QexUloKind_Double, QexUloKind_Unset, true);
    for (const QexPLMAttributeRichDouble& value : values) {
        QexUloAny element;
        HRESULT hr = SetAnyUsingRichDouble(value, keep, element);
        if (SUCCEEDED(hr))
            hr = list.Append(element);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    out = std::move(list);
    return S_OK;
}
