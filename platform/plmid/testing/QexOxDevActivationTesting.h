#pragma once
// Test control of the developer switches of QexOxDevActivation. Safe from any thread.
namespace QexOxDevActivationTesting {

void SetQueryOnXZUQOn(bool on);
void SetAttrWithoutDfltOfDfltSupported(bool on);
// Back to the defaults (query on, attributes without default of default off).
void Reset();

} // namespace QexOxDevActivationTesting
