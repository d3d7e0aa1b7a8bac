/*
 * Collects the values of the first row as identifiers, whatever their keys, and fails the status
 * when a second row follows.
 */
#include "RepositoryInitCB.h"

HRESULT RepositoryInitCB::OnAnswer(QexIXZUQAnswer* iAnswer) {
    QexUnicodeString tag;
    QexUloKeyValueBlock values;
    if (iAnswer->GetNextRow(tag, values) != S_OK)
        return S_OK;
    _status = S_OK;
    for (int i = 1; i <= values.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        QexUuid id = QexUuid::Null();
        if (FAILED(values.GetEntry(i, key, value, flags)) || FAILED(value.GetUuid(id))) {
            // The loop goes on, so the list may hold the readable identifiers while the status is
            // E_FAIL.
            _status = E_FAIL;
            continue;
        }
        _ids.Append(id);
    }
    if (iAnswer->GetNextRow(tag, values) == S_OK)
        _status = E_FAIL;
    return S_OK;
}
