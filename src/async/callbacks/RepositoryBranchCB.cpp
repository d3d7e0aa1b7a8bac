/*
 * Reads the first row into the branch definition; a further row fails the status.
 */
#include "RepositoryBranchCB.h"

HRESULT RepositoryBranchCB::OnAnswer(QexIXZUQAnswer* iAnswer) {
    QexUnicodeString tag;
    QexUloKeyValueBlock values;
    if (iAnswer->GetNextRow(tag, values) != S_OK)
        return S_OK;
    _status = _branch.FromKVB(values);
    while (iAnswer->GetNextRow(tag, values) == S_OK)
        _status = E_FAIL;
    return S_OK;
}
