/*
 * Records how a procedure ended, for GetStatus and GetResult.
 */
#include "JSProcedureCB.h"

#include <qex/QexEktXmlTraces.h>

HRESULT JSProcedureCB::OnAnswer(QexUloAny& iDocument) {
    _status = S_OK;
    _result = iDocument;
    return S_OK;
}

HRESULT JSProcedureCB::OnTaskFailed() {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("JSPROC", "Error", "ADP",
                               "JSProcedureCB::OnTaskFailed - Status set to E_FAIL.");
    // _result stays as it was; the S_OK below only acknowledges the callback.
    _status = E_FAIL;
    return S_OK;
}
