#pragma once
// The build's release level: its major release identifier and its release identifier (the major is
// never above the release). Constants of this build, unless the release source the process set gives
// others. Safe from any thread.
int KBZSysGetBuildMajorReleaseId();
int KBZSysGetBuildReleaseId();

// While it answers true, its two identifiers are the answers; null: the build's.
using KBZSysBuildReleaseSource = bool (*)(int& oMajorReleaseId, int& oReleaseId);
void KBZSysSetBuildReleaseSource(KBZSysBuildReleaseSource source);
