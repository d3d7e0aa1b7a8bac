#pragma once
// Test control of the knowledge switches of QexZazidirLevel. Safe from any thread.
namespace QexZazidirLevelTesting {

void SetNewTyping(bool on);
void SetBasicsMappingSuppressed(bool on);
void SetBasicsMappingSuppressedForProviders(bool on);
void SetPathTypeMappingSuppressed(bool on);
void SetInstanceTypeMappingSuppressed(bool on);
// All off again.
void Reset();

} // namespace QexZazidirLevelTesting
