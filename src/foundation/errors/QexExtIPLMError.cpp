/*
 * Keeps the parts of an error as optional members, so that an absent text and an empty one stay
 * distinct. The constructors fill them from values, pointers, catalog keys or a tagged text, and
 * the getters hand out copies: the value forms blur absent into empty, while the pointer forms
 * report it for codes and texts. GetError() turns the members into a new platform error, and
 * SetError() goes the other way by letting the builder call this object's own setters.
 */
#include <havrel/QexExtIPLMError.h>

#include <string>
#include <string_view>

#include <havrel/QexIPLMErrorBuilder.h>
#include <qex/QexInternalError.h>
#include <qex/QexMsgCatalog.h>

namespace {

// Null becomes absent, but a pointer to an empty text becomes a present, empty member.
template <class T> std::optional<T> CopyOf(const T* p) {
    return p ? std::optional<T>(*p) : std::nullopt;
}

// The text between the end of marker and the next end; nothing when either is missing.
std::optional<std::string_view> Between(std::string_view text, std::string_view marker,
                                        std::string_view end) {
    // For the text ERRORCODE="A1" and the marker ERRORCODE=" the marker is found at 0 and is 11
    // characters long, so the value starts at 11, its closing quote is at 13 and the result is the
    // 2 characters A1. The result is a view into the text and must not outlive it.
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t from = at + marker.size();
    // The search starts behind the marker because a marker may itself hold the end string: from
    // position 0 the example would stop at the marker's own quote.
    const std::size_t to = text.find(end, from);
    if (to == std::string_view::npos)
        return std::nullopt;
    return text.substr(from, to - from);
}

std::optional<QexUnicodeString> Message(const QexString& catalog, const QexString* key) {
    if (!key)
        return std::nullopt;
    // An empty message is turned into absent below, so the pointer getters answer E_FAIL for it
    // instead of handing out an empty text.
    QexUnicodeString text = QexMsgCatalog::BuildMessage(catalog.c_str(), key->c_str());
    if (text.IsEmpty())
        return std::nullopt;
    return text;
}

// An output that already holds a pointer is refused rather than overwritten, so that nothing it
// pointed to is lost.
template <class T> HRESULT NewCopy(const std::optional<T>& member, T** out) {
    // The output is checked before the member, so a bad output gives E_INVALIDARG even when there
    // is nothing to copy.
    if (!out || *out)
        return E_INVALIDARG;
    if (!member)
        return E_FAIL;
    *out = new T(*member);
    return S_OK;
}

HRESULT AssignIfPresent(const std::optional<QexListValQexUnicodeString>& member,
                        QexListValQexUnicodeString* out) {
    if (!out)
        return E_INVALIDARG;
    // An absent list is no error here, unlike in NewCopy(). The caller sees S_OK in both cases,
    // and whatever the output held before remains if there is nothing to assign.
    if (member)
        *out = *member;
    return S_OK;
}

// The platform error takes a count and up to six texts; a longer list is not copied.
HRESULT CopyParams(const std::optional<QexListValQexUnicodeString>& list, QexError& error,
                   HRESULT (QexError::*set)(int, const QexUnicodeString*, const QexUnicodeString*,
                                            const QexUnicodeString*, const QexUnicodeString*,
                                            const QexUnicodeString*, const QexUnicodeString*)) {
    // With no list the setter is not called at all, which differs from calling it with a count of
    // 0 for a list that is present but empty.
    if (!list)
        return S_OK;
    const int n = list->Size();
    // This test must stay ahead of the loop, which would otherwise write past the end of the fixed
    // array.
    if (n > QexError::MaxNLSParams)
        return E_FAIL;
    // Slots without a text must be null, since all six are passed on. With two texts, p[0] and
    // p[1] point to list entries 1 and 2 and p[2] to p[5] stay null.
    const QexUnicodeString* p[QexError::MaxNLSParams] = {};
    // The list counts from 1 and the array from 0. The pointers refer to the list's own elements,
    // so the list must not change before the setter returns.
    for (int i = 0; i < n; ++i)
        p[i] = &(*list)[i + 1];
    return (error.*set)(n, p[0], p[1], p[2], p[3], p[4], p[5]);
}

// Types 1 and 2 are both read back as fatal by QexIPLMErrorBuilder, so only warning and undefined
// survive a round trip unchanged.
int ErrorTypeOf(QexPLMSeverity severity) {
    switch (severity) {
    case QexPLMSeverity_Warning:
        return 3;
    case QexPLMSeverity_Limited:
        return 1;
    case QexPLMSeverity_Fatal:
        return 2;
    default:
        return 4;
    }
}

} // namespace

QexExtIPLMError::QexExtIPLMError() = default;

// The texts arrive as request, diagnostic, advice but are initialised in member order, advice
// first. They share one type, so a mix-up would still compile.
QexExtIPLMError::QexExtIPLMError(QexPLMSeverity severity, const QexString& code, const QexString& catalog,
                                 const QexUnicodeString& request, const QexUnicodeString& diagnostic,
                                 const QexUnicodeString& advice)
    : _Severity(severity), _ErrorCode(code), _Catalog(catalog), _Advice(advice), _Diagnostic(diagnostic),
      _Request(request) {}

QexExtIPLMError::QexExtIPLMError(QexPLMSeverity severity, const QexString* code, const QexString* catalog,
                                 const QexUnicodeString* request, const QexUnicodeString* diagnostic,
                                 const QexUnicodeString* advice)
    : _Severity(severity), _ErrorCode(CopyOf(code)), _Catalog(CopyOf(catalog)), _Advice(CopyOf(advice)),
      _Diagnostic(CopyOf(diagnostic)), _Request(CopyOf(request)) {}

QexExtIPLMError::QexExtIPLMError(QexPLMSeverity severity, const QexString* catalog,
                                 const QexString* requestKey, const QexString* diagnosticKey,
                                 const QexString* adviceKey)
    : _Severity(severity) {
    // Every lookup below dereferences the catalog, so without one no key can be resolved.
    if (!catalog)
        return;
    _Diagnostic = Message(*catalog, diagnosticKey);
    _Advice = Message(*catalog, adviceKey);
    _Request = Message(*catalog, requestKey);
}

QexExtIPLMError::QexExtIPLMError(const QexUnicodeString* taggedText) : _Severity(QexPLMSeverity_Warning) {
    if (!taggedText)
        return;
    // The pieces cut from this view are turned into texts of their own before they are stored, so
    // no member refers to the caller's text.
    const std::string_view text = taggedText->str();
    // Other values need no branch, because the initialiser has already chosen warning. The
    // comparison is exact, so "Fatal" also stays a warning.
    if (const auto severity = Between(text, "SEVERITY=\"", "\"")) {
        if (*severity == "FATAL")
            _Severity = QexPLMSeverity_Fatal;
        else if (*severity == "LIMITED")
            _Severity = QexPLMSeverity_Limited;
    }
    if (const auto code = Between(text, "ERRORCODE=\"", "\""))
        _ErrorCode = QexString(*code);
    if (const auto catalog = Between(text, "ERRORCATALOG=\"", "\""))
        _Catalog = QexString(*catalog);
    // Only "</" ends a text, so a lone "<" inside it, as in "a < b", is kept.
    if (const auto diagnostic = Between(text, "<DIAGNOSTIC>", "</"))
        _Diagnostic = QexUnicodeString(*diagnostic);
    if (const auto advice = Between(text, "<ADVICE>", "</"))
        _Advice = QexUnicodeString(*advice);
    if (const auto request = Between(text, "<REQUEST>", "</"))
        _Request = QexUnicodeString(*request);
}

QexExtIPLMError::~QexExtIPLMError() {
    Flush();
}

void QexExtIPLMError::Flush() {
    // reset() makes a member absent, not empty. The set-once setters of QexPLMDataSetQueryError
    // rely on this to accept new texts after a flush.
    _ErrorCode.reset();
    _Catalog.reset();
    _Advice.reset();
    _Diagnostic.reset();
    _Request.reset();
    _RequestParams.reset();
    _DiagnosticParams.reset();
    _AdviceParams.reset();
}

QexPLMSeverity QexExtIPLMError::GetSeverity() {
    return _Severity;
}

HRESULT QexExtIPLMError::GetSeverity(QexPLMSeverity* oSeverity) {
    if (!oSeverity)
        return E_INVALIDARG;
    *oSeverity = _Severity;
    return S_OK;
}

HRESULT QexExtIPLMError::GetErrorCode(QexString& oCode, QexString& oCatalog) const {
    // Code and catalog count only as a pair. On failure neither output is touched.
    if (!_ErrorCode || !_Catalog)
        return E_FAIL;
    oCode = *_ErrorCode;
    oCatalog = *_Catalog;
    return S_OK;
}

HRESULT QexExtIPLMError::GetErrorCode(QexString** oCode, QexString** oCatalog) {
    // All checks come before the first allocation, so a refused call leaves both outputs as they
    // were and nothing to free.
    if (!oCode || !oCatalog || *oCode || *oCatalog)
        return E_INVALIDARG;
    if (!_ErrorCode || !_Catalog)
        return E_FAIL;
    *oCode = new QexString(*_ErrorCode);
    *oCatalog = new QexString(*_Catalog);
    return S_OK;
}

QexString QexExtIPLMError::GetErrorKey() {
    // An absent code and an empty one look alike here; GetErrorCode() tells them apart.
    return _ErrorCode.value_or(QexString());
}

QexString QexExtIPLMError::GetCatalogName() {
    return _Catalog.value_or(QexString());
}

QexUnicodeString QexExtIPLMError::GetRequest() {
    return _Request.value_or(QexUnicodeString());
}

HRESULT QexExtIPLMError::GetRequest(QexUnicodeString** oRequest) {
    return NewCopy(_Request, oRequest);
}

QexUnicodeString QexExtIPLMError::GetDiagnostic() {
    return _Diagnostic.value_or(QexUnicodeString());
}

HRESULT QexExtIPLMError::GetDiagnostic(QexUnicodeString** oDiagnostic) {
    return NewCopy(_Diagnostic, oDiagnostic);
}

QexUnicodeString QexExtIPLMError::GetAdvice() {
    return _Advice.value_or(QexUnicodeString());
}

HRESULT QexExtIPLMError::GetAdvice(QexUnicodeString** oAdvice) {
    return NewCopy(_Advice, oAdvice);
}

QexListValQexUnicodeString QexExtIPLMError::GetRequestNLSParams() {
    return _RequestParams.value_or(QexListValQexUnicodeString());
}

HRESULT QexExtIPLMError::GetRequestNLSParams(QexListValQexUnicodeString* oParams) {
    return AssignIfPresent(_RequestParams, oParams);
}

QexListValQexUnicodeString QexExtIPLMError::GetDiagnosticNLSParams() {
    return _DiagnosticParams.value_or(QexListValQexUnicodeString());
}

HRESULT QexExtIPLMError::GetDiagnosticNLSParams(QexListValQexUnicodeString* oParams) {
    return AssignIfPresent(_DiagnosticParams, oParams);
}

QexListValQexUnicodeString QexExtIPLMError::GetAdviceNLSParams() {
    return _AdviceParams.value_or(QexListValQexUnicodeString());
}

HRESULT QexExtIPLMError::GetAdviceNLSParams(QexListValQexUnicodeString* oParams) {
    return AssignIfPresent(_AdviceParams, oParams);
}

QexError* QexExtIPLMError::GetError() {
    QexError* error = nullptr;
    // The result is dropped, so a non-null error may still lack its type or some parameters. A
    // caller that must know uses the other form.
    GetError(&error);
    return error;
}

HRESULT QexExtIPLMError::GetError(QexError** oError) {
    if (!oError || *oError)
        return E_INVALIDARG;
    // A code without its catalog, or the reverse, is not passed on: both arguments are then null.
    const bool named = _ErrorCode && _Catalog;
    QexError* error =
        new QexInternalError(named ? _ErrorCode->c_str() : nullptr, named ? _Catalog->c_str() : nullptr);
    *oError = error;
    // A failure here ends the call before any parameter list is copied.
    const HRESULT typed = error->SetInformationOnErrorType(ErrorTypeOf(_Severity));
    if (FAILED(typed))
        return typed;
    // A failed request or diagnostic list is remembered while the remaining lists are still tried.
    // With seven request texts and two advice texts, the advice is still passed on and the result
    // is E_FAIL.
    HRESULT result = S_OK;
    if (FAILED(CopyParams(_RequestParams, *error, &QexError::SetNLSRequestParams)))
        result = E_FAIL;
    if (FAILED(CopyParams(_DiagnosticParams, *error, &QexError::SetNLSDiagnosticParams)))
        result = E_FAIL;
    if (FAILED(CopyParams(_AdviceParams, *error, &QexError::SetNLSAdviceParams)))
        return E_FAIL;
    return result;
}

HRESULT QexExtIPLMError::SetSeverity(QexPLMSeverity iSeverity) {
    _Severity = iSeverity;
    return S_OK;
}

HRESULT QexExtIPLMError::SetErrorCode(const QexString& iCode, const QexString& iCatalog) {
    // Both become present even when empty, so GetErrorCode() succeeds from here on. Texts and
    // parameters stay, unlike with the pointer overload in QexPLMDataSetQueryError.
    _ErrorCode = iCode;
    _Catalog = iCatalog;
    return S_OK;
}

HRESULT QexExtIPLMError::SetDiagnosticNLSParams(const QexListValQexUnicodeString& iParams) {
    // Replaces the whole list, and an empty argument leaves a list that is present but empty.
    _DiagnosticParams = iParams;
    return S_OK;
}

HRESULT QexExtIPLMError::SetAdviceNLSParams(const QexListValQexUnicodeString& iParams) {
    _AdviceParams = iParams;
    return S_OK;
}

HRESULT QexExtIPLMError::SetRequestNLSParams(const QexListValQexUnicodeString& iParams) {
    _RequestParams = iParams;
    return S_OK;
}

HRESULT QexExtIPLMError::SetError(QexError* iError) {
    // The builder sets code, catalog, severity and the three parameter lists through the public
    // setters. The request, diagnostic and advice texts keep their old values.
    QexIPLMErrorBuilder::Build(iError, this);
    return S_OK;
}
