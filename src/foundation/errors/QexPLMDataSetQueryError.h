#pragma once
// The error that query code builds while reading server answers: an error object that also lists the
// PLM identifiers of the objects concerned, grows its message parameters one by one, can only raise its
// severity to fatal, and copies server error texts into the system error log when the environment asks
// for it. Exposed as QexIPLMError (the object itself) and QexIPLMErrorAssociatedComponents (a
// forwarding object); leak-tracked.
//
// PLMComponentAccessServerErrorKey (read once per process) chooses the diagnostic parameters posted
// to the system error log: "all" in any case posts every one, otherwise key words joined by "#" post
// those that contain one of them (case-sensitive; the words end at the first empty one). While XML
// traces are on, every one is posted.
#include <havrel/HavrelApi.h>
#include <havrel/QexExtIPLMError.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMID.h>

class HAVREL_API QexPLMDataSetQueryError : public QexExtIPLMError {
public:
    // Severity 0, nothing present.
    QexPLMDataSetQueryError();
    QexPLMDataSetQueryError(QexPLMSeverity severity, const QexString& code, const QexString& catalog);

    static QexMetaClass* MetaObject();
    static const char* ClassName();
    static const GUID& ClassId();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;
    unsigned long AddRef() override;
    unsigned long Release() override;

    // Append a copy of the text to the parameters (creating the list); a null text does nothing. A
    // diagnostic parameter is first posted to the system error log when posting is on for it. S_OK.
    HRESULT AddRequestParam(const QexUnicodeString* text);
    HRESULT AddAdviceParam(const QexUnicodeString* text);
    HRESULT AddDiagnosticParam(const QexUnicodeString* text);
    // The diagnostic parameter at index (from 1) becomes itself, a line feed and the text; with no such
    // parameter (an index out of 1..count, or no list) the text is added as AddDiagnosticParam does.
    HRESULT AppendDiagnosticParam(int index, const QexUnicodeString& text);

    // Duplicates are kept, in the order added.
    HRESULT AddAssociatedComponent(const QexPLMID& id);
    // Replaces the list's content with the identifiers: S_OK when there is at least one, else S_FALSE.
    HRESULT GetAssociatedComponents(QexListValQexPLMID& components) const;
    unsigned char HasAssociatedComponents() const;

    // A warning or limited error becomes fatal when given fatal; nothing else changes.
    void IncreaseSeverityLevelIfNeeded(QexPLMSeverity severity);

    // Each text is set once: E_FAIL (the first one stays) when present already; a null pointer is S_OK
    // and does nothing.
    HRESULT SetRequest(const QexUnicodeString& text);
    HRESULT SetRequest(const QexUnicodeString* text);
    HRESULT SetDiagnostic(const QexUnicodeString& text);
    HRESULT SetDiagnostic(const QexUnicodeString* text);
    HRESULT SetAdvice(const QexUnicodeString& text);
    HRESULT SetAdvice(const QexUnicodeString* text);

    using QexExtIPLMError::SetErrorCode;
    // An error that has a code or a catalog already is first emptied (code, catalog, texts and
    // parameters; severity and identifiers stay), so that its texts can be set again. Then each non-null
    // argument is stored. S_OK.
    HRESULT SetErrorCode(const QexString* code, const QexString* catalog);

    // The output must be empty (else a failed check and E_UNEXPECTED). It receives the severity's name;
    // E_FAIL when that is "UNDEFINED".
    HRESULT GetSeverityCUS(QexUnicodeString& severity);
    // Both outputs must be empty (else a failed check and E_UNEXPECTED). They receive code and catalog;
    // without both, a failed check and E_FAIL.
    HRESULT GetErrorCodeCUS(QexUnicodeString& code, QexUnicodeString& catalog);

protected:
    ~QexPLMDataSetQueryError() override;

private:
    void Track();

    QexListValQexPLMID _AssociatedComponents;
};
