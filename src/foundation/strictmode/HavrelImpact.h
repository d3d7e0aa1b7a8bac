#pragma once
// Named switches raised where a caller used the services in a questionable way. A hard switch always
// gives its code, which the caller turns into a failure. A strict-mode detector answers S_OK in normal
// use; only under the test harness (YKW_LOG_NAME present) and when HavrelStrictMode (minus
// HavrelNoStrictMode) selects it does it trace with the call stack, give its code, or stop the
// process. The variables are read once per process.
#include <havrel/HavrelApi.h>
#include <havrel/HavrelImpactSwitches.h>
#include <havrel/QexPLMQueryFilterEnum.h>
#include <havrel/RelationalOperator.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class QexPLMType;

class HAVREL_API HavrelImpact {
public:
    enum ControlMode { NoControl = 0, TRACE = 1, ACTIVE = 2, VERBOSE = 3, ABORT = 4 };

    // always: the code whatever the mode (a hard switch).
    static HRESULT ControlImpact(const char* name, HRESULT code, bool always);
    // The mode that applies to a switch name.
    static ControlMode StrictControl(const char* name);

#define HAVREL_IMPACT_DECLARE_SWITCH(name, code, hard) static HRESULT name();
    HAVREL_IMPACT_SWITCHES(HAVREL_IMPACT_DECLARE_SWITCH)
#undef HAVREL_IMPACT_DECLARE_SWITCH

    // S_OK when the type has the attribute (multi tells whether it is multi-valued) or it is a basic
    // attribute; E_INVALIDARG for a null type or an empty name; E_INVALIDATTRIBUTE otherwise.
    static HRESULT CheckAttribute(QexPLMType* type, const QexString& name, bool& multi);
    // S_OK when type is, or derives from, other (or from a type other extends); E_INCOMPATIBLETYPES
    // otherwise. A filter on an extension is a strict-mode detection.
    static HRESULT TestRelatedTypes(QexPLMType* type, QexPLMType* other);
    // Multi-valued attributes go with CONTAINS_ONEOF and NOT_CONTAINS_ONEOF only.
    static HRESULT TestMultiOperator(bool multi, RelationalOperator::Op op);
    // Raises the select-on-derived-type detector of the mode and of the repository the process is on.
    static HRESULT TestSelectOnDerivedType(QexPLMQueryFilterEnum::QueryMode mode);
};
