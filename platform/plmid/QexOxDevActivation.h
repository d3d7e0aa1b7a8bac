#pragma once
// Developer switches, asked at each use (1 on, 0 off): the switch source the process set, else the
// defaults. Safe from any thread.
class QexOxDevActivation {
public:
    // Queries go to the server-query service. On by default.
    static int IsQueryOnXZUQOn();
    // Attributes without a default of default are supported. Off by default.
    static int IsAttrWithoutDfltOfDfltSupported();

    enum class Switch { QueryOnXZUQ, AttrWithoutDfltOfDflt };
    // Answers each switch (1 on, 0 off) in place of the defaults; null gives the defaults back.
    using Source = int (*)(Switch iSwitch);
    static void SetSource(Source iSource);
};
