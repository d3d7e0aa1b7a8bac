/*
 * Looks a rule's key up in a token list and lets its type decide the verdict.
 */
#include <havrel/QexPLMCertificateToken.h>

#include <algorithm>

HRESULT QexPLMCertificateToken::SetType(PLMCertificateTokenType type) {
    if (type == 0)
        return E_FAIL;
    _type = type;
    return S_OK;
}

HRESULT QexPLMCertificateToken::CheckRule(const QexListVal<QexPLMCertificateToken>& tokens) const {
    // Compares keys alone, unlike operator==, so the type of a listed token has no influence.
    const bool held = std::any_of(tokens.begin(), tokens.end(),
                                  [this](const QexPLMCertificateToken& t) { return t._key == _key; });
    switch (_type) {
    case 1:
        return held ? S_OK : E_FAIL;
    case 2:
        return held ? E_FAIL : S_OK;
    default:
        return E_FAIL;
    }
}
