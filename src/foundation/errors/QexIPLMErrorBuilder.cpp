/*
 * Reads a platform error piece by piece and passes each piece to the matching setter of the
 * target, whose results are ignored. The request, diagnostic and advice texts are not carried
 * over, only their parameters.
 */
#include <havrel/QexIPLMErrorBuilder.h>

#include <havrel/QexIPLMError.h>
#include <qex/QexError.h>

namespace {

// Copies the parameters in their order into the list type that the setters take.
QexListValQexUnicodeString ListOf(const QexError& error, int kind) {
    QexListValQexUnicodeString list;
    for (const QexUnicodeString& text : error.GetNLSParametersArray(kind))
        list.Append(text);
    return list;
}

} // namespace

void QexIPLMErrorBuilder::Build(QexError* error, QexIPLMError* target) {
    if (!error || !target)
        return;
    target->SetErrorCode(error->GetMsgId(), error->GetMsgCatalog());
    switch (error->GetInformationOnErrorType()) {
    case 1:
    case 2:
        target->SetSeverity(QexPLMSeverity_Fatal);
        break;
    case 3:
        target->SetSeverity(QexPLMSeverity_Warning);
        break;
    // Type 4, which QexExtIPLMError writes for an undefined severity, ends up here.
    default:
        target->SetSeverity(QexPLMSeverity_Undefined);
        break;
    }
    target->SetRequestNLSParams(ListOf(*error, QexError::NLSRequest));
    target->SetDiagnosticNLSParams(ListOf(*error, QexError::NLSDiagnostic));
    target->SetAdviceNLSParams(ListOf(*error, QexError::NLSAdvice));
}
