/*
 * Fills the private settings the same way as the public ones, through a constructor that only
 * calls reset(). Readers go through s() and the harness through modify(), and both reach the same
 * static object, so a value the harness writes is what the library then sees.
 */
#include <havrel/HavrelToolboxEnvPrivate.h>

#include <havrel/HavrelEnvReading.h>

using HavrelEnvReading::Present;
using HavrelEnvReading::Text;

HavrelToolboxEnvPrivate::HavrelToolboxEnvPrivate() {
    reset();
}

HavrelToolboxEnvPrivate& HavrelToolboxEnvPrivate::modify() {
    // Built once under the thread-safe initialisation of local statics. Writers (the harness) finish
    // before the library reads; the object is not guarded otherwise.
    static HavrelToolboxEnvPrivate settings;
    return settings;
}

const HavrelToolboxEnvPrivate& HavrelToolboxEnvPrivate::s() {
    return modify();
}

void HavrelToolboxEnvPrivate::reset() {
    // Flag and text come from one variable, so a defined but empty one gives true with an empty
    // text.
    QexPLMxTstCAPTURE = Present("QexPLMxTstCAPTURE");
    QexPLMxTstCaptureValue = Text("QexPLMxTstCAPTURE");
    NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE =
        !Present("NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE");
    NOPLM_ENUM_VAL_CHECKED_AT_CREATE = !Present("NOPLM_ENUM_VAL_CHECKED_AT_CREATE");
    NOPLM_ENUM_VAL_CHECKED_AT_UPDATE = !Present("NOPLM_ENUM_VAL_CHECKED_AT_UPDATE");
    PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED = Present("PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED");
    PLM_DECLARE_CESDETAIL_AS_CES_ROLE = Present("PLM_DECLARE_CESDETAIL_AS_CES_ROLE");
    PLM_SD_ON_PLMCoreReference = Present("PLM_SD_ON_PLMCoreReference");
    DicoTracesForTypeName = Text("DicoTracesForTypeName");
    DicoTracesForMask = Text("DicoTracesForMask");
    NOPLMX_NOMASKBUILD = !Present("NOPLMX_NOMASKBUILD");
    // Fixed, not read from a variable; a later reset() puts it back if it was changed through
    // modify().
    PlayerApplicationName = "QexWendrixPlayer";
}
