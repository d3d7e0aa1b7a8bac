#pragma once
// The settings of the server-query layer: split thresholds, the number and lifespan of the server-side
// sets, upload compression and the limit of parallel HTTP requests. Built once per process, on first
// use, from environment variables and only read afterwards (safe from any thread). A later change of
// the environment has no effect.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexAsyncXZUQEnv {
public:
    static const QexAsyncXZUQEnv& s();
    static const QexAsyncXZUQEnv& env();
    QexAsyncXZUQEnv(const QexAsyncXZUQEnv&) = default;

    bool _EnableRequestGenerator;                 // ENABLE_XZUQ_REQUEST_GENERATOR present
    std::int32_t _MaxObjectsWeightPerRequest;     // MAX_OBJECTS_WEIGHT_PER_REQUEST, atoi; 30000
    std::int32_t _MaxInstructionsCountPerRequest; // MAX_INSTRUCTIONS_COUNT_PER_REQUEST, atoi; 5
    std::int32_t _XZUQ_MaxOperators;              // XZUQ_MAX_OPERATORS, atoi; 500
    std::int32_t _XZUQ_Oids_Per_Inst;             // XZUQ_OIDS_PER_INST, decimal; below 1 gives 3060
    std::int32_t _XZUQ_Oids_Per_Inst_Path;        // XZUQ_OIDS_PER_INST_PATH, as above
    std::int32_t _XZUQ_Insts_Per_Request;         // XZUQ_INSTS_PER_REQUEST, one decimal of at least 1; else 1
    std::uint32_t _XZUQ_Max_Insts_Per_Request;    // XZUQ_MAX_INSTS_PER_REQUEST, unsigned; 0 gives 100
    bool _XZUQ_MaxHttpThreadsMaxRequests;         // XZUQ_MAXHTTPTHREADS_MAXREQUESTS present
    bool _XZUQ_MixTypes;                          // XZUQ_NO_MIX_TYPES absent
    std::int32_t _IVD_HttpMax;                    // IVD_HTTP_MAX, atoi; 4
    std::int32_t _NbOfStaticSets;                 // 8
    // XZUQ_SET_LIFESPAN_SECONDS, unsigned seconds: (value - 10) * 1000, computed in 64 bits and kept
    // at most INT32_MAX; 82800000 (23 hours) when it does not read. Readers compare it unsigned.
    std::int32_t _SetLifespanMs;
    bool _IVD_DoNotCompressHttpUpload;        // IVD_DO_NOT_COMPRESS_HTTP_UPLOAD present
    QexUnicodeString _IVD_WaitInAsyncProcess; // IVD_WAIT_IN_ASYNC_PROCESS, the text
    bool _XZUQ_UseSet;                        // xZUQ_USESET present
    std::int32_t _LastPIDAndRoleChunkSize;    // 900

private:
    QexAsyncXZUQEnv();
};
