#pragma once
// Process argument look-up: the value after "-<name>" on the process command line. A test may replace
// the command line (testing/KBZSysTSGetArgTesting.h).
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

// E_FAIL when the argument is absent or has no value.
HRESULT KBZSysTSGetArg(const char* iName, QexUnicodeString& oValue);
