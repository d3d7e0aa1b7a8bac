/*
 * Builds the pieces of one fixed HTTP POST: two headers, the method and an XML body asking for the
 * policy states. The label of the instruction's row definition is the only part of the body that
 * varies with the instruction, and it is escaped before it is inserted. Other instruction types
 * are refused before anything is filled in.
 */
#include "QexPLMSyncRequestToHttpArgs.h"

#include <string>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheck.h>

#include <havrel/QexXZUQNamespace.h>

namespace {

// Escapes the five XML-special characters of a text written as element content.
std::string Escaped(const std::string& text) {
    std::string out;
    // Each source character is handled once, so the ampersands written by a replacement are not
    // escaped again: "A&B" gives "A&amp;B", and a text already holding "&amp;" gives "&amp;amp;".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QexPLMSyncRequestToHttpArgs::~QexPLMSyncRequestToHttpArgs() = default;

HRESULT QexPLMSyncRequestToHttpArgs::Convert(const xZUQRequest::Args& iArgs,
                                             QexUloArray<QexUnicodeString>& oHeaders,
                                             QexUnicodeString& oMethod, QexUnicodeString& oBody,
                                             QexA5::CsvRowDefinition*& oDefinition) {
    // Cleared ahead of the type test, so a refused instruction leaves empty outputs and a null
    // definition rather than values from an earlier call.
    oHeaders = QexUloArray<QexUnicodeString>();
    oMethod = QexUnicodeString();
    oBody = QexUnicodeString();
    oDefinition = nullptr;
    if (iArgs.Type != xZUQRequest::ListPolicy) {
        QexAssertionFailed(
            "***ERROR*** QexPLMSyncRequestToHttpArgs::Convert - iArgs.Type != xZUQRequest::ListPolicy",
            __FILE__, __LINE__);
        return E_NOTIMPL;
    }
    oHeaders.Append(QexUnicodeString("Content-Type: application/xml; charset=UTF-8\r\n"));
    oHeaders.Append(QexUnicodeString("Accept: application/x-tcl; charset=UTF-8\r\n"));
    oMethod = "POST";
    // The label is the one the answer's rows are matched by.
    const QexA5::CsvRowDefinition* definition = iArgs.GetCsvRowDefinition();
    // An instruction without a row definition still gets a valid body, under the label "result".
    const std::string label = definition ? definition->GetLabel().GetText().str() : std::string("result");
    const std::string blanks = "     ";
    const std::string pieces[] = {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                  std::string("<executeSequence xmlns = \"") + QexXZUQNamespaceURI + "\">",
                                  "<execute>",
                                  "<function>listPolicyStates</function>",
                                  "<version>1.0.0</version>",
                                  "<params>",
                                  "<param name = \"label\">" + Escaped(label) + "</param>",
                                  "</params>",
                                  "</execute>",
                                  "</executeSequence>"};
    std::string body;
    // The blanks go between pieces only: ten pieces give nine gaps, and the body ends directly
    // with the closing tag.
    for (std::size_t i = 0; i < std::size(pieces); ++i)
        body += pieces[i] + (i + 1 < std::size(pieces) ? blanks : "");
    oBody = body;
    oDefinition = iArgs.GetCsvRowDefinition();
    return S_OK;
}
