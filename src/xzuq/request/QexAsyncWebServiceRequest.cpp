/*
 * Prepares the loading of a session as an HTTP request without a body. The constructor cannot
 * return an error, so it records one: _refused for unsuitable parameters, or a URL-built flag left
 * unset when the path could not be formed. GetPostArg turns either into E_FAIL. Connect relies on
 * the connection stored at construction.
 */
#include <havrel/QexAsyncWebServiceRequest.h>

#include <qex/QexCheck.h>
#include <qex/QexSysURLEncode.h>

#include <havrel/QexAsyncXZUQPrivateRessources.h>
#include <havrel/QexAsyncXZUQProviderConnect.h>

namespace {

constexpr const char* kSessionsPath = "resources/zuvadoVersioning/sessions";

// The mode is tested only through this function: a LoadSession that is not a Get passes the
// constructor's own checks but fails in _BuildUrl.
bool IsSessionLoading(const xZUQRequest::Args& iInstruction) {
    return iInstruction.Mode == xZUQRequest::Get && iInstruction.Type == xZUQRequest::LoadSession;
}

} // namespace

QexAsyncWebServiceRequest::QexAsyncWebServiceRequest(const Params& iParams, unsigned char iFinal)
    : QexAsyncHttpRequest(QexAsyncRequest_WebService, QexAsyncAnswer_JSON, true),
      _connection(iParams.connection) {
    QexAsyncXZUQPrivateRessources::xZuqRessources();
    SetDumpExtensions(".xzuq", ".txt");
    SetFlag(kFinalFlag, iFinal != 0);
    SetFlag(kFirstParameterFlag, iParams.number != 0);
    // The checks stop at the first failure, and construction still goes on to the path.
    if (!QEX_CHECK(iFinal == 1) || !QEX_CHECK(iParams.instruction.SearchMode == xZUQRequest::QueryOnServer) ||
        !QEX_CHECK(iParams.instruction.Type == xZUQRequest::LoadSession))
        _refused = true;

    _instruction = iParams.instruction;
    QexUnicodeString path(kSessionsPath);
    QexUnicodeString suffix;
    // On failure the path stays at the bare sessions address and the built flag is not set, which
    // GetPostArg tests.
    if (QEX_CHECK(SUCCEEDED(_BuildUrl(_instruction, suffix)))) {
        path += suffix.str();
        SetURLBuilt(true);
    }
    SetRelativePath(QexString(path.str()));
}

QexAsyncWebServiceRequest::~QexAsyncWebServiceRequest() {
    QexAsyncXZUQPrivateRessources::xZuqRessources().RecycleSet(GetId());
    _duplicates.RemoveAll();
}

HRESULT QexAsyncWebServiceRequest::_BuildUrl(const xZUQRequest::Args& iInstruction,
                                             QexUnicodeString& oSuffix) {
    if (!QEX_CHECK(IsSessionLoading(iInstruction)))
        return E_UNEXPECTED;
    if (!QEX_CHECK(iInstruction.PParams.Size() == 1) || !QEX_CHECK(iInstruction.PValues.Size() == 1))
        return E_UNEXPECTED;
    // The array counts from 1, and the size check above guarantees this element. A session named
    // "a/b" becomes "/a%2Fb".
    oSuffix = QexUnicodeString("/" + QexSysURLEncode(iInstruction.PValues[1].str()));
    return S_OK;
}

HRESULT QexAsyncWebServiceRequest::_GenerateWebServiceRequest(const xZUQRequest::Args& iInstruction) {
    return QEX_CHECK(IsSessionLoading(iInstruction)) ? S_OK : E_UNEXPECTED;
}

HRESULT QexAsyncWebServiceRequest::SetDuplicateElementsExt(int iMode) {
    // Mode 2 keeps the entries; other values drop them.
    if (iMode != 2)
        _duplicates.RemoveAll();
    return S_OK;
}

HRESULT QexAsyncWebServiceRequest::GetPostArg(QexUnicodeString& oBody) {
    // Emptied first, so that the caller's old text is not left behind on failure.
    oBody = QexUnicodeString();
    // A refused request, or one without its session segment, would read another resource.
    if (_refused || !IsURLBuilt())
        return E_FAIL;
    return _GenerateWebServiceRequest(_instruction);
}

QexUloIter<QexString> QexAsyncWebServiceRequest::GetRequestHeaders() {
    return QexUloIter<QexString>(GetHeaderLines());
}

HRESULT QexAsyncWebServiceRequest::Connect() {
    // A null connection is accepted at construction and fails only here.
    if (!ConnectIfNecessary() || !_connection)
        return E_FAIL;
    return QexAsyncXZUQProviderConnect::Connect(_connection.Get());
}
