#pragma once
#include <qex/QexHResult.h>
namespace QexComponentTesting {
// Number of creation requests for the class (QexInstantiateComponent calls with its name, refused or
// failed ones included) since the last ResetCounts.
int CreationCount(const char* className);
// Makes the next creations of the class fail with the code (S_OK clears it).
void RefuseCreation(const char* className, HRESULT code);
void ResetCounts();
} // namespace QexComponentTesting
