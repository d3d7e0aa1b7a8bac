/*
 * Keeps parameters in a vector that both calls search from the front by exact name.
 */
#include <qex/QexVVSTransaction.h>

HRESULT QexVVSTransaction::SetParameter(const QexUnicodeString& name, const QexUnicodeString& value) {
    if (name.IsEmpty())
        return E_INVALIDARG;
    for (auto& [key, held] : _parameters)
        if (key == name.str()) {
            // Replaced in place: setting A, B, then A again leaves two entries, A still first.
            held = value;
            return S_OK;
        }
    _parameters.emplace_back(name.str(), value);
    return S_OK;
}

HRESULT QexVVSTransaction::GetParameter(const QexUnicodeString& name, QexUnicodeString& value) const {
    for (const auto& [key, held] : _parameters)
        if (key == name.str()) {
            value = held;
            return S_OK;
        }
    return E_FAIL;
}
