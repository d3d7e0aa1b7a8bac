#pragma once
// Completion callback of one package's procedure listing: it fixes, for every procedure of that
// package, the version written into requests from the versions the server lists, tells the observer
// the outcome of each, and fails when a required procedure is not offered at an adequate level.
#include <vector>

#include <havrel/HavrelApi.h>
#include <havrel/QexxZUQProcedures.h>
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API ProcedureVersionCB : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    explicit ProcedureVersionCB(const QexUnicodeString& iPackage) : _package(iPackage) {}

    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG*) override { return S_OK; }

    // S_OK until a required procedure was found without an adequate level.
    HRESULT GetResult() const { return _result; }

protected:
    ~ProcedureVersionCB() override = default;

private:
    // Applies one listed member ("<8-character prefix><name>.<major>.<minor>.<patch>") to the rows.
    static void _applyMember(const QexUnicodeString& member, std::vector<QexxZUQProcedures::Procedure>& rows);
    // Sets the used version of each row, publishes the rows, calls the observer and sets the result.
    void _conclude(std::vector<QexxZUQProcedures::Procedure>& rows);

    const QexUnicodeString _package;
    HRESULT _result = S_OK;
};
