#pragma once
// The editing privilege of a repository: 0 null, 1 both the CD and the EE blocks editable, 2 only the
// EE block editable, any other value neither.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class HAVREL_API QexPLMRepoPrivilege {
public:
    using PrivilegeValue = int;

    // Default construction (as for arrays) gives 1.
    QexPLMRepoPrivilege() = default;
    explicit QexPLMRepoPrivilege(PrivilegeValue value) : _value(value) {}
    QexPLMRepoPrivilege(const QexPLMRepoPrivilege&) = default;
    QexPLMRepoPrivilege& operator=(const QexPLMRepoPrivilege&) = default;
    ~QexPLMRepoPrivilege() { _value = 0; }

    HRESULT GetPrivilegeValue(PrivilegeValue& value) const {
        value = _value;
        return S_OK;
    }
    HRESULT SetPrivilegeValue(PrivilegeValue value) {
        _value = value;
        return S_OK;
    }

    // S_OK yes, S_FALSE no; E_FAIL for the null privilege.
    HRESULT IsCDBlockEditable() const;
    HRESULT IsEEBlockEditable() const;
    // S_OK for the null privilege, else S_FALSE.
    HRESULT IsNULL() const;

private:
    PrivilegeValue _value = 1;
};
