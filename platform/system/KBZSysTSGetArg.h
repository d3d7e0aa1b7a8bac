#pragma once
// Process argument look-up: the value after "-<name>" on the process command line, or on the
// arguments the argument source the process set gives instead. Safe from any thread.
#include <string>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

// E_FAIL when the argument is absent or has no value.
HRESULT KBZSysTSGetArg(const char* iName, QexUnicodeString& oValue);

// While it answers true, its arguments ("-Url", "http://...", ...) are read instead of the command
// line; null: the command line.
using KBZSysArgumentSource = bool (*)(std::vector<std::string>& oArguments);
void KBZSysSetArgumentSource(KBZSysArgumentSource iSource);
