// The authorized values of an attribute in the forms other libraries read: VARIANT arrays, and typed
// values with enumeration values for enumerations.
#include <havrel/QexPLMAttribute.h>

#include <qex/QexCheck.h>
#include <qex/QexOxDevActivation.h>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>

// When oTexts is given, the array returned is the shown values and the texts come back beside it;
// without it the plain values are returned and the texts are left unread. The caller owns both
// arrays.
HRESULT QexPLMAttribute::GetAuthorizedValues(VARIANT** oValues, int* oCount, QexString** oTexts) {
    if (!oValues || !oCount)
        return E_INVALIDARG;
    if (!_record)
        return E_FAIL;
    if (!Usable())
        return E_UNEXPECTED;
    QexUloAny shown;
    QexUloAny values;
    QexUloAny texts;
    HRESULT hr = _record->GetAuthorizedValues(shown, values, texts);
    // An attribute with an empty value ends here as well, before any output is written.
    if (FAILED(hr) || hr == QexPLMAttributeInternal::kEmptyValue)
        return hr;
    VARIANT* array = nullptr;
    int count = -1;
    hr = QexPLMUloHelpersPrivate::Convert(oTexts ? shown : values, array, count);
    if (SUCCEEDED(hr) && oTexts) {
        QexString* strings = nullptr;
        int stringCount = -1;
        hr = QexPLMUloHelpersPrivate::Convert(texts, strings, stringCount);
        if (SUCCEEDED(hr))
            *oTexts = strings;
        else
            delete[] strings;
    }
    // A failure on the texts discards the values already converted, so the caller gets both arrays
    // or neither. Each VARIANT is cleared first because delete[] does not free what a VARIANT
    // holds; with count still at -1 the loop does not run.
    if (FAILED(hr)) {
        if (array)
            for (int i = 0; i < count; ++i)
                VariantClear(&array[i]);
        delete[] array;
        *oValues = nullptr;
        *oCount = -1;
        return hr;
    }
    *oValues = array;
    *oCount = count;
    return hr;
}

HRESULT QexPLMAttribute::GetAuthorizedValues2(QexUloAny& oValues) {
    oValues = QexUloAny();
    if (!_record)
        return E_FAIL;
    // Having no authorized values is a success with an empty result only when the activation
    // allows it.
    if (!HasAuthorizedValues())
        return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? S_OK : E_UNEXPECTED;
    QexUloAny values;
    const HRESULT hr = _record->GetAuthorizedValues(values);
    if (FAILED(hr))
        return hr;
    if (GetAttributeType() != AttrTypes_Enum) {
        oValues = values;
        return S_OK;
    }
    int size = 0;
    HRESULT read = QexPLMUloHelpers::GetSize(values, size);
    if (!QEX_CHECK(SUCCEEDED(read)))
        return read;
    // Enumeration values are rebuilt from their texts, in order, with positions starting at 1.
    for (int i = 1; i <= size; ++i) {
        QexUnicodeString text;
        read = values.GetText(text, i);
        if (!QEX_CHECK(SUCCEEDED(read)))
            return read;
        read = QexPLMUloHelpers::AppendEnum(this, text, oValues);
        if (!QEX_CHECK(SUCCEEDED(read)))
            return read;
    }
    return S_OK;
}
