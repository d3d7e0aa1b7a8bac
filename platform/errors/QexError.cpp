/*
 * Stores the key, catalog, type and message parameters of an error and builds the request text
 * from them. The public parameter setters all go through SetParams, which checks its whole input
 * before it replaces the stored copies of one kind. GetNLSRequest reads the request parameters
 * alone; those of any kind can be had as a copy from GetNLSParametersArray.
 */
#include <qex/QexError.h>

#include <string>

#include <qex/QexMsgCatalog.h>

QexError::QexError(const char* msgId, const char* msgCatalog) : _msgId(msgId), _msgCatalog(msgCatalog) {}

QexError::~QexError() = default;

HRESULT QexError::SetInformationOnErrorType(int type) {
    if (type < 1 || type > 4)
        return E_INVALIDARG;
    _type = type;
    return S_OK;
}

HRESULT QexError::SetParams(int kind, int count, const QexUnicodeString* const (&texts)[MaxNLSParams]) {
    if (count < 0 || count > MaxNLSParams)
        return E_INVALIDARG;
    // This check runs to its end before the clear below, so a null in second place leaves the
    // former parameters whole. Texts past count are ignored.
    for (int i = 0; i < count; ++i)
        if (!texts[i])
            return E_INVALIDARG;
    // kind is not checked here: the callers pass constants from 1 to 3, which select slots 0 to 2.
    std::vector<QexUnicodeString>& params = _params[kind - 1];
    params.clear();
    for (int i = 0; i < count; ++i)
        params.push_back(*texts[i]);
    return S_OK;
}

HRESULT QexError::SetNLSRequestParams(int count, const QexUnicodeString* p1, const QexUnicodeString* p2,
                                      const QexUnicodeString* p3, const QexUnicodeString* p4,
                                      const QexUnicodeString* p5, const QexUnicodeString* p6) {
    return SetParams(NLSRequest, count, {p1, p2, p3, p4, p5, p6});
}

HRESULT QexError::SetNLSDiagnosticParams(int count, const QexUnicodeString* p1, const QexUnicodeString* p2,
                                         const QexUnicodeString* p3, const QexUnicodeString* p4,
                                         const QexUnicodeString* p5, const QexUnicodeString* p6) {
    return SetParams(NLSDiagnostic, count, {p1, p2, p3, p4, p5, p6});
}

HRESULT QexError::SetNLSAdviceParams(int count, const QexUnicodeString* p1, const QexUnicodeString* p2,
                                     const QexUnicodeString* p3, const QexUnicodeString* p4,
                                     const QexUnicodeString* p5, const QexUnicodeString* p6) {
    return SetParams(NLSAdvice, count, {p1, p2, p3, p4, p5, p6});
}

std::vector<QexUnicodeString> QexError::GetNLSParametersArray(int kind) const {
    if (kind < NLSRequest || kind > NLSDiagnostic)
        return {};
    return _params[kind - 1];
}

QexUnicodeString QexError::GetNLSRequest() const {
    const std::vector<QexUnicodeString>& request = _params[NLSRequest - 1];
    // Key "K" with parameters "a" and "b" gives "K(a,b)"; with no parameters it gives "K()".
    std::string fallback = _msgId.str() + "(";
    for (std::size_t i = 0; i < request.size(); ++i) {
        if (i)
            fallback += ',';
        fallback += request[i].str();
    }
    fallback += ')';
    return QexMsgCatalog::BuildMessage(_msgCatalog.c_str(), _msgId.c_str(), request.data(),
                                       static_cast<int>(request.size()),
                                       QexUnicodeString(std::move(fallback)));
}
