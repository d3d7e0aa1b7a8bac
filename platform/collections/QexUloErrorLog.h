#pragma once
// The collections library's error log: one record per call (severity, source file and line, code,
// message). Records go to the live error-log captures and, unless one asked for quiet, to standard
// error as one line
//     UloError <code> severity <n> (<file>:<line>): <message>
// Safe from any thread.
namespace QexUlo {

void LogError(int severity, const char* file, int line, const char* code, const char* message);

} // namespace QexUlo
