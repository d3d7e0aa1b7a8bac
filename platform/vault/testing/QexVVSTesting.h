#pragma once
// Test hooks of the virtual vault utilities and URL services.
#include <qex/QexHResult.h>

namespace QexVVSTesting {

// A null path: no dump directory.
void SetNewDirectoryPath(const char* path);
void SetTraceCounter(int value);
void SetDumpsOff(bool off);

// File-server URLs: a result other than S_OK makes CreateFCSUrlFromData fail with it; the calls are
// counted. Reset makes URLs again and sets the count to 0.
void RefuseFCSUrls(HRESULT result);
int FCSUrlCalls();
void ResetFCSUrls();

} // namespace QexVVSTesting
