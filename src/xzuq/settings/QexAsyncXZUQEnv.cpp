/*
 * Reads the process environment once into a settings object that s() and env() both return. The
 * constructor first sets the defaults, then goes through the variables: flags by presence, some
 * numbers through Atoi, others through Decimal. The two readers differ on bad text: Atoi gives 0
 * for a variable that is set but has no digits, while Decimal reports failure and the default
 * stays.
 */
#include <havrel/QexAsyncXZUQEnv.h>

#include <climits>
#include <cstdlib>

#include <havrel/HavrelEnvReading.h>
#include <qex/QexEnv.h>

namespace {

// As atoi reads (leading blanks, a sign, digits; 0 without digits); beyond int the value is clamped,
// where atoi itself is undefined.
std::int32_t Atoi(const char* name, std::int32_t defaultValue) {
    const char* text = QexGetEnv(name);
    if (!text)
        return defaultValue;
    const long long v = std::strtoll(text, nullptr, 10);
    return static_cast<std::int32_t>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}

// 1 and the number when the text reads as one decimal ("%d" or "%u"), 0 otherwise.
template <class T> int Decimal(const char* name, const char* format, T& out) {
    const char* text = QexGetEnv(name);
    return text ? QexUnicodeString(text).ConvertToNum(&out, format) : 0;
}

} // namespace

const QexAsyncXZUQEnv& QexAsyncXZUQEnv::s() {
    // A function-local static: C++ runs the constructor once, on the first call, and makes other
    // threads that arrive meanwhile wait for it.
    static const QexAsyncXZUQEnv settings;
    return settings;
}

const QexAsyncXZUQEnv& QexAsyncXZUQEnv::env() {
    return s();
}

QexAsyncXZUQEnv::QexAsyncXZUQEnv()
    : _EnableRequestGenerator(false), _MaxObjectsWeightPerRequest(30000), _MaxInstructionsCountPerRequest(5),
      _XZUQ_MaxOperators(500), _XZUQ_Oids_Per_Inst(3060), _XZUQ_Oids_Per_Inst_Path(3060),
      _XZUQ_Insts_Per_Request(1), _XZUQ_Max_Insts_Per_Request(100), _XZUQ_MaxHttpThreadsMaxRequests(false),
      _XZUQ_MixTypes(true), _IVD_HttpMax(4), _NbOfStaticSets(8), _SetLifespanMs(82800000),
      _IVD_DoNotCompressHttpUpload(false), _XZUQ_UseSet(false), _LastPIDAndRoleChunkSize(900) {
    using HavrelEnvReading::Present;
    _EnableRequestGenerator = Present("ENABLE_XZUQ_REQUEST_GENERATOR");
    _MaxObjectsWeightPerRequest = Atoi("MAX_OBJECTS_WEIGHT_PER_REQUEST", _MaxObjectsWeightPerRequest);
    _MaxInstructionsCountPerRequest =
        Atoi("MAX_INSTRUCTIONS_COUNT_PER_REQUEST", _MaxInstructionsCountPerRequest);
    _XZUQ_MaxOperators = Atoi("XZUQ_MAX_OPERATORS", _XZUQ_MaxOperators);

    int number = 0;
    // Text that does not read as a decimal and a number below 1 both end at 3060; 200 gives 200.
    if (Decimal("XZUQ_OIDS_PER_INST", "%d", number) == 1)
        _XZUQ_Oids_Per_Inst = number < 1 ? 3060 : number;
    if (Decimal("XZUQ_OIDS_PER_INST_PATH", "%d", number) == 1)
        _XZUQ_Oids_Per_Inst_Path = number < 1 ? 3060 : number;
    if (Decimal("XZUQ_INSTS_PER_REQUEST", "%d", number) == 1 && number >= 1)
        _XZUQ_Insts_Per_Request = number;
    unsigned int unsignedNumber = 0;
    if (Decimal("XZUQ_MAX_INSTS_PER_REQUEST", "%u", unsignedNumber) == 1)
        _XZUQ_Max_Insts_Per_Request = unsignedNumber == 0 ? 100 : unsignedNumber;

    _XZUQ_MaxHttpThreadsMaxRequests = Present("XZUQ_MAXHTTPTHREADS_MAXREQUESTS");
    // This variable switches mixing off, so its presence gives false.
    _XZUQ_MixTypes = !Present("XZUQ_NO_MIX_TYPES");
    _IVD_HttpMax = Atoi("IVD_HTTP_MAX", _IVD_HttpMax);
    if (Decimal("XZUQ_SET_LIFESPAN_SECONDS", "%u", unsignedNumber) == 1) {
        // Widened before the subtraction, which would wrap in unsigned arithmetic for values below
        // 10. 3600 seconds give 3590000; 2147494 seconds would give 2147484000, above INT_MAX, and
        // are cut to 2147483647.
        const long long ms = (static_cast<long long>(unsignedNumber) - 10) * 1000;
        _SetLifespanMs = static_cast<std::int32_t>(ms > INT_MAX ? INT_MAX : ms);
    }
    _IVD_DoNotCompressHttpUpload = Present("IVD_DO_NOT_COMPRESS_HTTP_UPLOAD");
    _IVD_WaitInAsyncProcess = HavrelEnvReading::Text("IVD_WAIT_IN_ASYNC_PROCESS");
    _XZUQ_UseSet = Present("xZUQ_USESET");
}
