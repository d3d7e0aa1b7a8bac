#pragma once
// The build's release level: its major release identifier and its release identifier (the major is
// never above the release). Constants of this build; tests may replace them
// (KBZSysBuildReleaseOverride.h).
int KBZSysGetBuildMajorReleaseId();
int KBZSysGetBuildReleaseId();
