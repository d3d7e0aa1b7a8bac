#pragma once
// The library's private settings: one process-wide object filled once from environment variables.
// Each member is named after its variable unless its comment says otherwise; "present" means the
// variable is defined, even empty.
#include <map>

#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HavrelToolboxEnvPrivateHarness;

class HAVREL_API HavrelToolboxEnvPrivate {
public:
    // The process-wide object, built (and filled) on the first call.
    static const HavrelToolboxEnvPrivate& s();

    HavrelToolboxEnvPrivate(const HavrelToolboxEnvPrivate&) = default;
    HavrelToolboxEnvPrivate(HavrelToolboxEnvPrivate&&) = default;
    HavrelToolboxEnvPrivate& operator=(const HavrelToolboxEnvPrivate&) = default;
    HavrelToolboxEnvPrivate& operator=(HavrelToolboxEnvPrivate&&) = default;

    // Assigns every member but ClientStacksByTypeName from the environment.
    void reset();

    bool QexPLMxTstCAPTURE;                  // present
    QexUnicodeString QexPLMxTstCaptureValue; // the text of QexPLMxTstCAPTURE
    // Filled by the test harness only (no variable fills it): key = the label of a server request's row
    // definition, value = the client-stack text that replaces the request's own while YKW_LOG_NAME is
    // not empty. The harness fills it through modify() before requests run.
    std::map<QexUnicodeString, QexUnicodeString> ClientStacksByTypeName;
    bool NOPLM_BUILD_SEMANTIC_RELATION_MODE_ON_DECORATE; // absent
    bool NOPLM_ENUM_VAL_CHECKED_AT_CREATE;               // absent
    bool NOPLM_ENUM_VAL_CHECKED_AT_UPDATE;               // absent
    bool PLM_IS_STARTS_CONTAINS_ANY_IN_XZUQ_SUPPORTED;   // present
    bool PLM_DECLARE_CESDETAIL_AS_CES_ROLE;              // present
    bool PLM_SD_ON_PLMCoreReference;                     // present
    QexUnicodeString DicoTracesForTypeName;              // the text
    QexUnicodeString DicoTracesForMask;                  // the text
    bool NOPLMX_NOMASKBUILD;                             // absent
    QexUnicodeString PlayerApplicationName;              // always "QexWendrixPlayer"

private:
    friend class HavrelToolboxEnvPrivateHarness;

    HavrelToolboxEnvPrivate();
    // The same object as s(), writable: the door through which the harness changes values. The library
    // itself never writes through it.
    static HavrelToolboxEnvPrivate& modify();
};
