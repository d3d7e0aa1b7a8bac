/*
 * Turns environment variables into the members of one shared settings object. The first call of
 * s() or env() runs the constructor, which leaves all the work to reset(); callers then read the
 * members directly through a const reference. IsChangeLogOnFlatTableOn stands apart: it uses none
 * of these members and queries the live connection instead.
 */
#include <havrel/HavrelToolboxEnv.h>

#include <climits>
#include <cstdlib>
#include <string>

#include <havrel/HavrelEnvReading.h>
#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <havrel/QexPLMConnectionTools.h>
#include <qex/QexEnv.h>
#include <qex/QexStringTokenizer.h>
#include <qex/QexUloEnv.h>
#include <qex/QexUloSR.h>

namespace {

using HavrelEnvReading::Present;
using HavrelEnvReading::Text;

// Removes every double quote, not just an enclosing pair, so "A","B" becomes A,B.
QexString WithoutQuotes(const char* name) {
    std::string text = Text(name).str();
    std::erase(text, '"');
    return QexString(std::move(text));
}

// As atoi reads: leading blanks, an optional sign, digits; 0 when no digit leads. Values outside the
// range of int (undefined for atoi) are clamped.
int DecimalInt(const char* text) {
    // strtoll saturates on overflow, so even a text too long for long long ends in the clamps
    // below. For example, "12abc" gives 12, "abc" gives 0 and, with a 32-bit int, "3000000000"
    // gives 2147483647.
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

// The flags and numbers have no initialisers in the class, so reset() must assign each of them; a
// new member left out of it would hold an indeterminate value.
HavrelToolboxEnv::HavrelToolboxEnv() {
    reset();
}

const HavrelToolboxEnv& HavrelToolboxEnv::s() {
    // Built once under the thread-safe initialisation of local statics, then only read.
    static const HavrelToolboxEnv settings;
    return settings;
}

const HavrelToolboxEnv& HavrelToolboxEnv::env() {
    return s();
}

void HavrelToolboxEnv::reset() {
    PLM_REMOVE_OWNER_INSTOF_ON_INST = Present("PLM_REMOVE_OWNER_INSTOF_ON_INST");
    KIP_YKW_OUT = Text("KIP_YKW_OUT");
    KIP_YKW_SLASH = Text("KIP_YKW_SLASH");
    PLM_ACTIVE_PERFO_TIME_AND_SET_REPO = Text("PLM_ACTIVE_PERFO_TIME_AND_SET_REPO");
    PLM_ACTIVE_PERFO_TIME = Present("PLM_ACTIVE_PERFO_TIME");

    // The other members are overwritten, but this list is appended to. Without the clearing, a
    // second reset() on a copy would turn A, B into A, B, A, B.
    PLM1_LOAD_LIST_OF_METADATAS.RemoveAll();
    if (const char* names = QexGetEnv("PLM1_LOAD_LIST_OF_METADATAS")) {
        QexStringTokenizer tokenizer(names, ",");
        // An empty token is the end signal of this loop, so names after it are not taken.
        for (QexUnicodeString name = tokenizer.GetNextToken(); !name.IsEmpty();
             name = tokenizer.GetNextToken())
            PLM1_LOAD_LIST_OF_METADATAS.Append(name);
    }
    // Derived from the list rather than from the variable's presence, so a variable that is
    // defined but yields no name leaves this 0.
    HasLoadListOfMetadatas = !PLM1_LOAD_LIST_OF_METADATAS.IsEmpty();
    // The negation here, and on the similar lines below, makes the behaviour the default: the
    // member is true until someone defines the variable, whatever its text, even "0".
    NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES = !Present("NO_PLM1_LOADATTRIBUTE_WITH_LISTATTRIBUTES");
    NO_CENTRALDICTIONARY_STAGE_1 = Present("NO_CENTRALDICTIONARY_STAGE_1");
    // Must be assigned before NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES below, which reads
    // this member and not the variable.
    KIP_YKW_IN = Present("KIP_YKW_IN");
    NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND =
        !Present("NO_PLM_APPLY_CS_AND_CI_ON_FILTER_ON_ATTR_AT_EXPAND");
    PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP = WithoutQuotes("PLM_LOAD_DICO_CLASSNAME_GETRELATIONSHIP");
    PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP = WithoutQuotes("PLM_LOAD_DICO_RELCLASSNAME_GETRELATIONSHIP");
    NOPLM_GETGENERICCLASSFROMTYPEID = !Present("NOPLM_GETGENERICCLASSFROMTYPEID");
    NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED = !Present("NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED");
    PLM_SPLIT_QUERY_TRACE = Present("PLM_SPLIT_QUERY_TRACE");
    NO_PLM_SPLIT_QUERY = !Present("NO_PLM_SPLIT_QUERY");
    NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS = !Present("NOPLM_SET_CS_OR_CI_USING_DB_SETTINGS");
    NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE = !Present("NO_PLM_APPLY_CS_CI_ON_MULTIVALUATED_ATTRIBUTE");
    PLM_ASYNCEXPAND_WITH_SPDC = !Present("PLM_ASYNCEXPAND_WITH_SPDC");
    NO_PLM_NLS_ON_RANGE = !Present("NO_PLM_NLS_ON_RANGE");
    // The second variable is not even read without KIP_YKW_IN.
    NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES =
        KIP_YKW_IN && !Present("NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES");
    PLM_FIX_RangeWithoutDefaultValue = Present("PLM_FIX_RangeWithoutDefaultValue");
    PLM_DETECT_LEAK_ON_PLMTYPE = Present("PLM_DETECT_LEAK_ON_PLMTYPE");
    // Same variable as the flag above, so a variable defined as empty gives a true flag with an
    // empty name.
    DetectLeakOnTypeName = QexUloKeyString(Text("PLM_DETECT_LEAK_ON_PLMTYPE"));
    PLM_ACCEPT_ADD_PATH_DATA_ON_SR = Present("PLM_ACCEPT_ADD_PATH_DATA_ON_SR");
    NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS = !Present("NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS");
    PLMX_LASTPIDAndRole = Present("PLMX_LASTPIDAndRole");
    NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION = !Present("NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION");
    PLM_VARIANTIMPL = Present("PLM_VARIANTIMPL") ? 1 : 0;
    PLM_VARIANTIMPL_FULLYFINISHED = Present("PLM_VARIANTIMPL_FULLYFINISHED") ? 1 : 0;
    RuntimeResourcePath = QexUloEnv::env().GetResourcePath();
    DEACTIVATE_EXPAND_ON_INDEX = !Present("DEACTIVATE_EXPAND_ON_INDEX");
    const char* maxOperators = QexGetEnv("FT_XZUQ_MAX_OPERATORS");
    // The default of 500 covers only an absent variable. A defined but empty one gives 0, and
    // negative values are stored as they are, which is why readers must handle values below 1.
    FT_XZUQ_MAX_OPERATORS = maxOperators ? DecimalInt(maxOperators) : 500;
    YKW_LOG_NAME = Text("YKW_LOG_NAME");
    KipYkwInValue = Text("KIP_YKW_IN");
    NOPLM_CLIENT_INFO_FOR_MONITORING = !Present("NOPLM_CLIENT_INFO_FOR_MONITORING");
    PLM_YKW_TSTQexPLMWMBadQuery = Present("KIP_YKW_TMP") && Present("PLM_YKW_TSTQexPLMWMBadQuery");
    NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST = !Present("NOPLM_DEC_ON_ASYNC_XZUQ_REQUEST");
    PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE =
        Present("PLM_DEC_ON_ASYNC_XZUQ_REQUEST_ACCEPT_ALL_SELECT_CLAUSE");
    NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID = !Present("NOPLM_USE_GETLISTOFGENERICCLASSFROMTYPEID");
    PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME = Text("PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME").ToQexString();
    PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE =
        Present("PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE");
    NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID = !Present("NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID");
    PLM_FORGET_OPERATOR_NULL_NOT_NULL = Present("PLM_FORGET_OPERATOR_NULL_NOT_NULL");
    NOPLM_SIDL_ACTIVATED_WITH_NLV = !Present("NOPLM_SIDL_ACTIVATED_WITH_NLV");
    NOPLM_ISCOMPOSEE_ON_DEFAULTMASK = !Present("NOPLM_ISCOMPOSEE_ON_DEFAULTMASK");
}

unsigned char HavrelToolboxEnv::IsChangeLogOnFlatTableOn() const {
    // The list and the smart pointer release the instance and the parameters on every path.
    QexUloList<QexIPLMCompConnectionInstance> instances;
    // The list is indexed from 1. The size test comes first, so the element is touched only when
    // it exists.
    if (FAILED(QexPLMConnectionTools::ListOfConnectedProviderInst(QexPLMRepositoryName("PLM1"), instances)) ||
        instances.Size() != 1 || !instances[1])
        return 0;
    // Starts null and is tested after Attach, so a call that hands back no parameters ends in 0.
    QexPLMConnectionParameters* raw = nullptr;
    instances[1]->GetConnectionParameters(&raw);
    QexUloSR<QexPLMConnectionParameters> parameters;
    parameters.Attach(raw);
    if (!parameters)
        return 0;
    QexUnicodeString value;
    parameters->GetParameterValue("ChangeLogOnFlatTable", &value);
    return value == "True" ? 1 : 0;
}
