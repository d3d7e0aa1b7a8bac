#pragma once
#include <qex/QexHResult.h>
namespace QexComponentTesting {
int CreationCount(const char* className);
// Makes the next creations of the class fail with the code (S_OK clears it).
void RefuseCreation(const char* className, HRESULT code);
void ResetCounts();
} // namespace QexComponentTesting
