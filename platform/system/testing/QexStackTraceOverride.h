#pragma once
// Test hook: every QexStackTrace captured after Set gives these frames (each cut to the frame-text
// bound) instead of the real stack, until Reset. An empty list stands for a stack without frames.
#include <string>
#include <vector>

namespace QexStackTraceOverride {
void Set(std::vector<std::string> frames);
void Reset();
} // namespace QexStackTraceOverride
