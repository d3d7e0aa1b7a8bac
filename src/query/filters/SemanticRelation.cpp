/*
 * Names a return mode through a switch over its five values.
 */
#include "SemanticRelation.h"

const char* SemanticRelation::ToString(Mode iMode) {
    switch (iMode) {
    case FullSR:
        return "FullSR";
    case LightSR:
        return "LightSR";
    case SlimSR:
        return "SlimSR";
    case MixedSR:
        return "MixedSR";
    case NoneSR:
        return "NoneSR";
    }
    // Reached when a number outside 0 to 4 was cast to Mode.
    return "Unknown Mode";
}
