#pragma once
// Named switches raised where a caller used the services in a questionable way. A strict-mode
// detector answers S_OK in normal use; only under the test harness (YKW_LOG_NAME present) and when
// HavrelStrictMode (minus HavrelNoStrictMode) selects it does it trace with the call stack, give its
// code, or stop the process. A hard switch always gives its code.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class HAVREL_API HavrelImpact {
public:
    enum ControlMode { NoControl = 0, TRACE = 1, ACTIVE = 2, VERBOSE = 3, ABORT = 4 };

    // always: the code whatever the mode (a hard switch).
    static HRESULT ControlImpact(const char* name, HRESULT code, bool always);
    // The mode that applies to a switch name (HavrelStrictMode and HavrelNoStrictMode parsed once).
    static ControlMode StrictControl(const char* name);

    static HRESULT DetectEqualTypesUsingClass();
    static HRESULT DetectEqualTypesUsingClassImpl();
    static HRESULT DetectEqualTypesUsingId();
};
