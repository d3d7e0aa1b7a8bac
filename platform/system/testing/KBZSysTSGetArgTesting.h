#pragma once
// Test control of KBZSysTSGetArg: the arguments it reads in place of the process command line.
#include <string>
#include <vector>

namespace KBZSysTSGetArgTesting {

// Replaces the command line read ("-Url", "http://...", ...).
void SetArguments(std::vector<std::string> arguments);
// Back to the process command line.
void Reset();

} // namespace KBZSysTSGetArgTesting
