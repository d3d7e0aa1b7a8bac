#pragma once
// The library's error object: a severity, an error code with its message catalog, request, diagnostic
// and advice texts, and message parameters for each text. Every text and list is absent until set.
//
// It also reads the tagged error text that servers and providers write: the markers below are each
// looked for from the start of the text, in any order, the first occurrence counting; case matters and
// values are taken as they stand (not trimmed, not unescaped; an empty value is present):
//     SEVERITY="FATAL"       "FATAL" 3, "LIMITED" 2, anything else 1 (the severity without a marker)
//     ERRORCODE="..."        the error code
//     ERRORCATALOG="..."     the message catalog
//     <DIAGNOSTIC>...</      the diagnostic, up to the next "</" whatever tag it closes
//     <ADVICE>...</          the advice
//     <REQUEST>...</         the request
// A marker whose value is not closed sets nothing. Parameter lists are never read from the text.
#include <optional>

#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMError.h>

class HAVREL_API QexExtIPLMError : public QexIPLMError {
public:
    // Severity 0, nothing present.
    QexExtIPLMError();
    // All six are stored, empty ones included.
    QexExtIPLMError(QexPLMSeverity severity, const QexString& code, const QexString& catalog,
                    const QexUnicodeString& request, const QexUnicodeString& diagnostic,
                    const QexUnicodeString& advice);
    // Each non-null argument is copied; a null one stays absent.
    QexExtIPLMError(QexPLMSeverity severity, const QexString* code, const QexString* catalog,
                    const QexUnicodeString* request, const QexUnicodeString* diagnostic,
                    const QexUnicodeString* advice);
    // The texts are the messages of the keys in the catalog (a message that is empty or unknown stays
    // absent); code and catalog stay absent. A null catalog sets the severity only.
    QexExtIPLMError(QexPLMSeverity severity, const QexString* catalog, const QexString* requestKey,
                    const QexString* diagnosticKey, const QexString* adviceKey);
    // Reads a tagged error text (see above); a null text gives a warning with nothing present.
    explicit QexExtIPLMError(const QexUnicodeString* taggedText);

    // 16, 17
    QexPLMSeverity GetSeverity() override;
    HRESULT GetSeverity(QexPLMSeverity* oSeverity) override;
    // 18, 19: E_FAIL unless code and catalog are both present; the pointer form gives two new texts
    // that the caller owns (E_INVALIDARG for a null pointer or one that already holds a text).
    HRESULT GetErrorCode(QexString& oCode, QexString& oCatalog) const override;
    HRESULT GetErrorCode(QexString** oCode, QexString** oCatalog) override;
    // 20, 21: empty when absent.
    QexString GetErrorKey() override;
    QexString GetCatalogName() override;
    // 22 to 27: a copy, or an empty text when absent; the pointer forms give a new text that the caller
    // owns, E_FAIL when absent, E_INVALIDARG for a null pointer or one that already holds a text.
    QexUnicodeString GetRequest() override;
    HRESULT GetRequest(QexUnicodeString** oRequest) override;
    QexUnicodeString GetDiagnostic() override;
    HRESULT GetDiagnostic(QexUnicodeString** oDiagnostic) override;
    QexUnicodeString GetAdvice() override;
    HRESULT GetAdvice(QexUnicodeString** oAdvice) override;
    // 28 to 33: a copy, or an empty list when absent; the pointer forms assign the parameters to the
    // given list when present and leave it as it was otherwise (S_OK), E_INVALIDARG for a null list.
    QexListValQexUnicodeString GetRequestNLSParams() override;
    HRESULT GetRequestNLSParams(QexListValQexUnicodeString* oParams) override;
    QexListValQexUnicodeString GetDiagnosticNLSParams() override;
    HRESULT GetDiagnosticNLSParams(QexListValQexUnicodeString* oParams) override;
    QexListValQexUnicodeString GetAdviceNLSParams() override;
    HRESULT GetAdviceNLSParams(QexListValQexUnicodeString* oParams) override;
    // 34: the platform error that position 35 builds, with one reference for the caller (null when it
    // built none).
    QexError* GetError() override;
    // 35: a new platform internal error (one reference for the caller) with code and catalog, the
    // error type of the severity (warning 3, limited 1, fatal 2, else 4) and the parameter lists of up
    // to six texts; the texts themselves are not copied. E_INVALIDARG for a null pointer; the error
    // type call's failure; E_FAIL for a list of more than six texts, which is not copied. The error
    // stays in *oError whatever the result: the caller releases it on every path. An output that
    // already holds an error is refused (E_INVALIDARG) and left as it is.
    HRESULT GetError(QexError** oError) override;
    // 36 to 41
    HRESULT SetSeverity(QexPLMSeverity iSeverity) override;
    HRESULT SetErrorCode(const QexString& iCode, const QexString& iCatalog) override;
    HRESULT SetDiagnosticNLSParams(const QexListValQexUnicodeString& iParams) override;
    HRESULT SetAdviceNLSParams(const QexListValQexUnicodeString& iParams) override;
    HRESULT SetRequestNLSParams(const QexListValQexUnicodeString& iParams) override;
    // Fills this error from the platform error (QexIPLMErrorBuilder); nothing for a null error.
    HRESULT SetError(QexError* iError) override;

protected:
    ~QexExtIPLMError() override;

    // Removes every optional member; the severity stays.
    void Flush();

    QexPLMSeverity _Severity = QexPLMSeverity_Undefined;
    std::optional<QexString> _ErrorCode;
    std::optional<QexString> _Catalog;
    std::optional<QexUnicodeString> _Advice;
    std::optional<QexUnicodeString> _Diagnostic;
    std::optional<QexUnicodeString> _Request;
    std::optional<QexListValQexUnicodeString> _RequestParams;
    std::optional<QexListValQexUnicodeString> _DiagnosticParams;
    std::optional<QexListValQexUnicodeString> _AdviceParams;
};
