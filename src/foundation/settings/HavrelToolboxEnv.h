#pragma once
// The library's public settings: one process-wide object filled once from environment variables and
// only read afterwards. Each member is named after its variable; "present" means the variable is
// defined, even empty. Many switches named NO... are true when their variable is ABSENT, and
// PLM_ASYNCEXPAND_WITH_SPDC is true when absent although its name has no NO: each member's comment says
// when it is true. Changing a variable after the first call of s() has no effect.
#include <havrel/HavrelApi.h>
#include <qex/QexListVal.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API HavrelToolboxEnv {
public:
    // The process-wide object, built (and filled) on the first call; env() is the same object.
    static const HavrelToolboxEnv& s();
    static const HavrelToolboxEnv& env();

    HavrelToolboxEnv(const HavrelToolboxEnv&) = default;
    HavrelToolboxEnv(HavrelToolboxEnv&&) = default;
    HavrelToolboxEnv& operator=(const HavrelToolboxEnv&) = default;
    HavrelToolboxEnv& operator=(HavrelToolboxEnv&&) = default;

    // Assigns every member from the environment.
    void reset();

    // 1 only when exactly one provider instance is connected for "PLM1" and its connection parameter
    // "ChangeLogOnFlatTable" is exactly "True"; asked of the connection at each call.
    unsigned char IsChangeLogOnFlatTableOn() const;

    unsigned int PLM_REMOVE_OWNER_INSTOF_ON_INST : 1;    // present
    QexUnicodeString KIP_YKW_OUT;                        // the text; empty when absent
    QexUnicodeString KIP_YKW_SLASH;                      // the text
    QexUnicodeString PLM_ACTIVE_PERFO_TIME_AND_SET_REPO; // the text
    bool PLM_ACTIVE_PERFO_TIME;                          // present
    QexListValQexUnicodeString
        PLM1_LOAD_LIST_OF_METADATAS;         // the names before the first empty one, split at ","
    unsigned int HasLoadListOfMetadatas : 1; // the list above holds a name
    unsigned int NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES : 1;          // absent
    bool NO_CENTRALDICTIONARY_STAGE_1;                                   // present (not inverted)
    unsigned int KIP_YKW_IN : 1;                                         // present
    unsigned int NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND : 1; // absent
    QexString PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP;                   // the text without its double quotes
    QexString PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP;                // the text without its double quotes
    bool NOPLM_GETGENERICCLASSFROMTYPEID;                                // absent
    bool NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED;                         // absent
    bool PLM_SPLIT_QUERY_TRACE;                                          // present
    bool NO_PLM_SPLIT_QUERY;                                             // absent (splitting on)
    bool NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS;                           // absent
    bool NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE;                  // absent
    bool PLM_ASYNCEXPAND_WITH_SPDC;                                      // ABSENT
    bool NO_PLM_NLS_ON_RANGE;                                            // absent
    bool NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES;                  // KIP_YKW_IN present and this absent
    bool PLM_FIX_RangeWithoutDefaultValue;                               // present
    bool PLM_DETECT_LEAK_ON_PLMTYPE;                                     // present
    QexUloKeyString DetectLeakOnTypeName;       // the text of PLM_DETECT_LEAK_ON_PLMTYPE
    bool PLM_ACCEPT_ADD_PATH_DATA_ON_SR;        // present
    bool NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS; // absent
    bool PLMX_LASTPIDAndRole;                   // present
    bool NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION; // absent
    int PLM_VARIANTIMPL;                        // 1 when present (text not read), else 0
    int PLM_VARIANTIMPL_FULLYFINISHED;          // 1 when present, else 0
    bool DEACTIVATE_EXPAND_ON_INDEX;            // absent
    // The text read as a decimal integer as atoi reads it (0 when no digit leads; out-of-range values
    // are clamped), 500 when absent. Users take a value below 1 as 500.
    int FT_XZUQ_MAX_OPERATORS;
    QexUnicodeString YKW_LOG_NAME;                               // the text
    QexUnicodeString KipYkwInValue;                              // the text of KIP_YKW_IN
    bool NOPLM_CLIENT_INFO_FOR_MONITORING;                       // absent
    bool PLM_YKW_TSTQexPLMWMBadQuery;                            // this and KIP_YKW_TMP present
    QexUnicodeString RuntimeResourcePath;                        // the collections library's resource path
    bool NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST;                        // absent
    bool PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE; // present
    bool NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID;              // absent
    QexString PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME;               // the text
    bool PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE;         // present
    bool NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID;             // absent
    bool PLM_FORGET_OPERATOR_NULL_NOT_NULL;                      // present
    bool NOPLM_SIDL_ACTIVATED_WITH_NLV;                          // absent
    bool NOPLM_ISCOMPOSEE_ON_DEFAULTMASK;                        // absent

private:
    HavrelToolboxEnv();
};
