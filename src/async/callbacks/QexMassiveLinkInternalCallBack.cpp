/*
 * Walks the rows of the answer and keeps the last receipt it can read, as text. The outcome is
 * left in _status for GetStatus, since OnAnswer itself returns S_OK even when no receipt came.
 */
#include "QexMassiveLinkInternalCallBack.h"

#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloKeyString.h>

namespace {

// The key of the receipt column, made once.
const QexUloKeyString& ReceiptKey() {
    static const QexUloKeyString key("receipt");
    return key;
}

} // namespace

HRESULT QexMassiveLinkInternalCallBack::OnAnswer(QexIXZUQAnswer* iAnswer) {
    QexUnicodeString tag;
    QexUloKeyValueBlock values;
    std::int32_t number = 0;
    bool received = false;
    while (iAnswer->GetNextRow(tag, values, number) == S_OK) {
        if (!QEX_CHECK(tag == "fileref"))
            continue;
        QexUloAny value;
        // A row without the column is passed over and leaves an earlier receipt in place.
        if (FAILED(values.GetValue(ReceiptKey(), value)))
            continue;
        // The column is a string; an identifier value is taken as its hexadecimal text.
        QexUnicodeString text;
        QexUuid id = QexUuid::Null();
        if (SUCCEEDED(value.GetString(text))) {
            _receipt = text;
            received = true;
        } else if (SUCCEEDED(value.GetUuid(id))) {
            _receipt = QexUlo::UuidToHex(id);
            received = true;
        }
    }
    // An empty last receipt fails as well: rows with "A" and then "" leave _receipt empty, so the
    // status is E_FAIL although received is true.
    _status = received && !_receipt.IsEmpty() ? S_OK : E_FAIL;
    return S_OK;
}

HRESULT QexMassiveLinkInternalCallBack::OnTaskFailed() {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("STORE", "Error", "ADP",
                               "QexMassiveLinkInternalCallBack::OnTaskFailed - Status set to E_FAIL.");
    _status = E_FAIL;
    return E_FAIL;
}
