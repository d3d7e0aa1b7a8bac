#pragma once
// Knowledge switches, asked at each use (1 on, 0 off): the switch source the process set, else all
// off. Safe from any thread.
class QexZazidirLevel {
public:
    static int NewTyping();
    static int BasicsMappingSuppressed();
    static int BasicsMappingSuppressedForProviders();
    static int PathTypeMappingSuppressed();
    static int InstanceTypeMappingSuppressed();

    enum class Switch {
        NewTyping,
        BasicsMappingSuppressed,
        BasicsMappingSuppressedForProviders,
        PathTypeMappingSuppressed,
        InstanceTypeMappingSuppressed,
    };
    // Answers each switch (1 on, 0 off); null: all off.
    using Source = int (*)(Switch iSwitch);
    static void SetSource(Source iSource);
};
