#pragma once
// The body writer proper: each instruction as one call of a versioned server procedure, named and
// versioned by the procedure catalogue, with its parameters in a fixed order. The caller writes a line
// break after each call. An instruction that does not fit its operation, or a resolution-key procedure
// the server does not offer, is not written and the writer's status records it.
#include <havrel/QexAsyncXZUQXmlStreamer.h>
#include <havrel/QexxZUQProcedures.h>

class HAVREL_API QexAsyncXZUQProcV2Streamer : public QexAsyncXZUQXmlStreamer {
public:
    QexAsyncXZUQProcV2Streamer();
    ~QexAsyncXZUQProcV2Streamer() override;

    QexUloTextStream& StreamSetQuery(const xZUQRequest::Args& instruction, const QexUuid& set,
                                     const QexUuid& set2) override;
    QexUloTextStream& StreamSearch(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamPath(const xZUQRequest::Args& instruction, const QexUuid& set) override;
    QexUloTextStream& StreamExpand(const xZUQRequest::Args& instruction, const QexUuid& set) override;
    QexUloTextStream& StreamCheckoutTicket(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamCheckinFileRef(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamListPolicyStates(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamFlatTableRow(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamPrintPackage(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamJSProcedure(const xZUQRequest::Args& instruction) override;
    QexUloTextStream& StreamAddSet(const QexUuid& set, const QexUnicodeString& label) override;
    QexUloTextStream& StreamDeleteSet(const QexUuid& set, const QexUnicodeString& label) override;
    QexUloTextStream& StreamRepository(const xZUQRequest::Args& instruction) override;

private:
    // Opens the call of a catalogue procedure.
    void Begin(QexxZUQProcedures::ProcedureType type);
    void End();
    // Refuses the instruction after a failed check; gives the stream.
    QexUloTextStream& Refused();
    // Whether the server offers the resolution-key procedure (refused otherwise).
    bool Offered(QexxZUQProcedures::ProcedureType type);
    void ParamLabel(const xZUQRequest::Args& instruction, ParamName name = "label");
    void ParamVaults(const xZUQRequest::Args& instruction);
    void ParamIfFilled(ParamName name, const QexUnicodeString& value);
    // The texts of the two resolution-key arrays of the connected repository; false (after a failed
    // check) when they cannot be had.
    static bool ResolutionKeys(QexUnicodeString& extension, QexUnicodeString& intension);
    void ParamResolutionKeys(bool ok, const QexUnicodeString& extension, const QexUnicodeString& intension);
    // The type and relation patterns of an expand.
    static QexUnicodeString Pattern(const xZUQRequest::Args& instruction, int kind);
};
