#pragma once
// Knowledge switches, asked at each use (1 on, 0 off); all off by default. Tests set them through
// QexZazidirLevelTesting.h.
class QexZazidirLevel {
public:
    static int NewTyping();
    static int BasicsMappingSuppressed();
    static int BasicsMappingSuppressedForProviders();
    static int PathTypeMappingSuppressed();
    static int InstanceTypeMappingSuppressed();
};
