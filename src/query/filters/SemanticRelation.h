#pragma once
// The ways a semantic relation is returned by a query.
#include <cstdint>

#include <havrel/HavrelApi.h>

class HAVREL_API SemanticRelation {
public:
    enum Mode : std::int32_t { FullSR = 0, LightSR = 1, SlimSR = 2, MixedSR = 3, NoneSR = 4 };
    // "FullSR" to "NoneSR", or "Unknown Mode".
    static const char* ToString(Mode iMode);
};
