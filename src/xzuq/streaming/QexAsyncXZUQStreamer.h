#pragma once
// The request-body writer's base: it owns the text stream written to memory, declares one operation
// per kind of instruction, and gives the naming rules of bodies (set names, static-mapping names,
// matchlist operators, identifier text) and the server-side set of a request. Each operation returns
// the stream. An operation that refuses its instruction writes nothing of it and records the refusal:
// a body whose status is a failure must not be posted.
#include <cstdint>
#include <string_view>

#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexHResult.h>
#include <qex/QexTrace.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloTextStream.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class HAVREL_API QexAsyncXZUQStreamer {
public:
    QexAsyncXZUQStreamer();
    virtual ~QexAsyncXZUQStreamer();
    QexAsyncXZUQStreamer(const QexAsyncXZUQStreamer&) = delete;
    QexAsyncXZUQStreamer& operator=(const QexAsyncXZUQStreamer&) = delete;

    virtual QexUloTextStream& Start();
    virtual QexUloTextStream& Header() = 0;
    virtual QexUloTextStream& StreamSetQuery(const xZUQRequest::Args& instruction, const QexUuid& set,
                                             const QexUuid& set2) = 0;
    virtual QexUloTextStream& StreamSearch(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamPath(const xZUQRequest::Args& instruction, const QexUuid& set) = 0;
    virtual QexUloTextStream& StreamExpand(const xZUQRequest::Args& instruction, const QexUuid& set) = 0;
    virtual QexUloTextStream& StreamCheckoutTicket(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamCheckinFileRef(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamListPolicyStates(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamFlatTableRow(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamPrintPackage(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamJSProcedure(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& StreamSetComment(const QexUuid& set) = 0;
    virtual QexUloTextStream& StreamAddSet(const QexUuid& set, const QexUnicodeString& label) = 0;
    virtual QexUloTextStream& StreamDeleteSet(const QexUuid& set, const QexUnicodeString& label) = 0;
    virtual QexUloTextStream& StreamAddSets(const QexUloArray<QexUuid>& sets,
                                            const QexUnicodeString& label) = 0;
    virtual QexUloTextStream& StreamDeleteSets(const QexUloArray<QexUuid>& sets,
                                               const QexUnicodeString& label) = 0;
    virtual QexUloTextStream& StreamRepository(const xZUQRequest::Args& instruction) = 0;
    virtual QexUloTextStream& Footer() = 0;
    virtual QexUloTextStream& Close();
    virtual QexUloTextStream& GetResult(QexUnicodeString& text);

    // S_OK while every instruction was written; the first refusal's code otherwise.
    HRESULT GetStatus() const { return _status; }

    // The set of a request: one lent by the set pool (reserved false), or, when the pool has none, a new
    // set whose add_set call is written here (reserved true): the caller then writes its delete_set
    // after the instruction.
    void GetSet(std::uint64_t requestId, QexUuid& set, bool& reserved);

    // The 32 hexadecimal digits of an identifier.
    static QexUnicodeString GetIdText(const QexUuid& id);
    // "autoset:" and the identifier's digits; empty for the null identifier.
    static QexUnicodeString GetSetName(const QexUuid& set);
    // Appends "STATIC_MAPPING_" when asked, then the digits of a new identifier.
    static void GetStaticMappingName(bool withPrefix, QexUnicodeString& name);
    // 1 "startswithany" to 7 "subsetof"; empty for any other number.
    static QexUnicodeString GetMatchlistOperatorName(std::uint32_t number);
    // Whether a role may go into a LastPIDAndRole clause, where it sits between quotes with "," and "|"
    // as delimiters.
    static bool IsSafeRole(std::string_view role);

protected:
    // Records that an instruction was not written (after its failed check).
    void _refuse(HRESULT code = E_FAIL);

    QexUloTextStream _stream;
    const QexTrace _trace;

private:
    HRESULT _status = S_OK;
};
