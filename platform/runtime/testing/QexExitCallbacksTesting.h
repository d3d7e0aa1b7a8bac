#pragma once
// Test control of exit callbacks: switch the automatic run at exit off and run them by hand.
namespace QexExitCallbacksTesting {

void SetAutomaticRun(bool on);
// Runs (and forgets) every registered callback with the code, in reverse order of registration.
// Gives the number of callbacks run.
int RunNow(int exitCode);
int RegisteredCount();

} // namespace QexExitCallbacksTesting
