/*
 * Answers from one stored integer. S_FALSE also passes SUCCEEDED, so callers must compare with
 * S_OK to recognise a yes.
 */
#include <havrel/QexPLMRepoPrivilege.h>

HRESULT QexPLMRepoPrivilege::IsCDBlockEditable() const {
    if (_value == 0)
        return E_FAIL;
    return _value == 1 ? S_OK : S_FALSE;
}

HRESULT QexPLMRepoPrivilege::IsEEBlockEditable() const {
    if (_value == 0)
        return E_FAIL;
    return _value == 1 || _value == 2 ? S_OK : S_FALSE;
}

HRESULT QexPLMRepoPrivilege::IsNULL() const {
    return _value == 0 ? S_OK : S_FALSE;
}
