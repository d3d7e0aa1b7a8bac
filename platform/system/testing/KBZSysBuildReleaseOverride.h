#pragma once
// Test hook: the two build release identifiers answer these values until Reset. Set them before the
// code under test reads them.
namespace KBZSysBuildReleaseOverride {
void Set(int majorReleaseId, int releaseId);
void Reset();
} // namespace KBZSysBuildReleaseOverride
