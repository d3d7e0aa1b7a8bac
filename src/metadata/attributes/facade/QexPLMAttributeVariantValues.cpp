// The authorized values of an attribute as VARIANT arrays.
#include <havrel/QexPLMAttribute.h>

#include <havrel/QexPLMUloHelpersPrivate.h>

HRESULT QexPLMAttribute::GetAuthorizedValues(VARIANT** oValues, int* oCount, QexString** oTexts) {
    if (!oValues || !oCount)
        return E_INVALIDARG;
    if (!_Record)
        return E_FAIL;
    if (!Usable())
        return E_UNEXPECTED;
    QexUloAny shown;
    QexUloAny values;
    QexUloAny texts;
    HRESULT hr = _Record->GetAuthorizedValues(shown, values, texts);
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
