#pragma once
// Test hooks of the virtual vault utilities.
namespace QexVVSTesting {

// A null path: no dump directory.
void SetNewDirectoryPath(const char* path);
void SetTraceCounter(int value);
void SetDumpsOff(bool off);

} // namespace QexVVSTesting
