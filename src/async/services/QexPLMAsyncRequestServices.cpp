/*
 * Runs server requests as tasks and builds repository operations, JS procedures, vault links and
 * file-server URLs around that. Request objects are converted to instructions plus a tag and meet
 * in _ExecuteQueries, which hands them to the task layer or, when that is off, to a synchronous
 * fallback. Callbacks are wrapped first, because tasks report to a completion callback of their
 * own type. Methods that return an answer directly run with iAsync false, since they read the
 * callback as soon as the execution returns. Arrays are indexed from 1.
 */
#include "QexPLMAsyncRequestServices.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexAsyncTasksBuilderServices.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexUloSR.h>

#include <havrel/JSProcedureCB.h>
#include <havrel/QexAsyncInternalCallback.h>
#include <havrel/QexAsyncJSONInternalCallback.h>
#include <havrel/QexAsyncWebServiceRequest.h>
#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMSyncAsyncRequestServicesInfra.h>
#include <havrel/QexPLMSyncRequestServices.h>
#include <havrel/QexXZUQRequestRepositoryBranch.h>
#include <havrel/QexXZUQRequestRepositoryCheckin.h>
#include <havrel/QexXZUQRequestRepositoryCheckout.h>
#include <havrel/QexXZUQRequestRepositoryCommit.h>
#include <havrel/QexXZUQRequestRepositoryGetContentid.h>
#include <havrel/QexXZUQRequestRepositoryInit.h>
#include <havrel/QexXZUQRequestRepositoryLoadSession.h>
#include <havrel/RepositoryBranchCB.h>
#include <havrel/RepositoryBranchListCB.h>
#include <havrel/RepositoryCheckoutCB.h>
#include <havrel/RepositoryContentCB.h>
#include <havrel/RepositoryInitCB.h>
#include <havrel/RepositorySessionCB.h>

#include <havrel/QexMassiveLinkInternalCallBack.h>
#include <havrel/QexXZUQRequestMassiveLink.h>
#include <havrel/xZUQRequestStoreInfos.h>
#include <qex/QexIvdAsyncMPConstants.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexVVSUrlExposedServices.h>

namespace {

// Methods that read their callback right after the execution need the waiting form; with iAsync
// true the task is merely started.
HRESULT Start(const QexUuid& iTask, bool iAsync) {
    QexAsyncTasksServices_NG services;
    return iAsync ? services.StartAsyncTask(iTask) : services.StartAsyncTaskAndWait(iTask);
}

// Shared by the bus and connection factories, with R deduced from the output pointer. The new
// request is handed out as a raw pointer and no reference to it is kept here, so it is the
// caller's to manage. On a null output nothing is created.
template <class R>
HRESULT MakeQuery(R** oRequest, const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                  const QexUloArray<QexUuid>& iObjectIds, const QexUnicodeString& iWhere) {
    if (!QEX_CHECK(oRequest))
        return E_INVALIDARG;
    R* request = new R(iSelectors);
    request->ObjectIds = iObjectIds;
    request->WhereClause = iWhere;
    *oRequest = request;
    return S_OK;
}

// Builds a query by type instead of by object identifiers. All checks come before the allocation,
// so a failure leaves no request behind and does not touch the output pointer.
template <class R>
HRESULT MakeTypeQuery(R** oRequest, const QexPLMTypeH& iType,
                      const QexUloArray<QexXZUQRequestSelector>& iSelectors, const QexUnicodeString& iWhere,
                      const QexUloArray<QexUnicodeString>& iVaults) {
    if (!QEX_CHECK(oRequest))
        return E_INVALIDARG;
    // A null type gives E_UNEXPECTED, while a null output pointer gives E_INVALIDARG, so callers
    // can tell the two apart.
    if (!QEX_CHECK(!iType.IsNull()))
        return E_UNEXPECTED;
    QexUnicodeString name;
    const HRESULT hr = QexPLMTypeDescriptor(iType).GetTypeName(name);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    R* request = new R(iSelectors);
    request->WhereClause = iWhere;
    // The request carries the type's name, not the handle, so the name has to be resolved here
    // first.
    request->TypeName = QexUloKeyString(name.str());
    request->Vaults = iVaults;
    *oRequest = request;
    return S_OK;
}

// Runs the request and waits; the callback's status when the execution succeeded.
template <class Callback>
HRESULT RunRepository(QexPLMAsyncRequestServices& iServices, QexXZUQRequestBase* iRequest,
                      Callback& iCallback) {
    // The false makes the call wait; without it the status read on the next line could be taken
    // before the answer arrived.
    const HRESULT hr = iServices.ExecuteXZUQQueries(iRequest, iCallback, false);
    // An execution failure takes precedence. Otherwise the callback's status is returned as it is,
    // so it may be a success code other than S_OK.
    return FAILED(hr) ? hr : iCallback.GetStatus();
}

// The common path of the list operations: build the request from the input, run it and copy the
// callback's records. Request and Callback are named by the caller, Input and Output are deduced
// from the arguments.
template <class Request, class Callback, class Input, class Output>
HRESULT RunList(QexPLMAsyncRequestServices& iServices, const Input& iInput, QexUloArray<Output>& oOutput) {
    QexUloSR<Request> request;
    request.Attach(new Request(iInput));
    QexUloSR<Callback> callback;
    callback.Attach(new Callback);
    // Anything but a plain S_OK stops here, other success codes included, and leaves oOutput as
    // the caller passed it.
    if (const HRESULT hr = RunRepository(iServices, request.Get(), *callback); hr != S_OK)
        return hr;
    oOutput = callback->GetRecords();
    return S_OK;
}

// Runs a list operation for one element by wrapping the input in a one-element array and
// unwrapping the single output. iListForm is the list overload to call.
template <class Input, class Output, class ListForm>
HRESULT RunSingle(const Input& iInput, Output& oOutput, ListForm iListForm) {
    QexUloArray<Input> inputs;
    inputs.Append(iInput);
    QexUloArray<Output> outputs;
    const HRESULT hr = iListForm(inputs, outputs);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Also catches a list form that succeeded without records. If it returns S_FALSE, for example,
    // the check above passes, but RunList has left outputs empty, so the size is 0 and the result
    // is E_UNEXPECTED.
    if (!QEX_CHECK(outputs.Size() == 1))
        return E_UNEXPECTED;
    oOutput = outputs[1];
    return S_OK;
}

} // namespace

QexPLMAsyncRequestServices::~QexPLMAsyncRequestServices() = default;

// Creates the repository and its first branch in one request, then fills oBranch from the two
// identifiers of the answer. oBranch is written only after the count is confirmed, so a failure
// leaves it unchanged.
HRESULT QexPLMAsyncRequestServices::RepositoryInit(const QexUnicodeString& iRepository,
                                                   const QexUnicodeString& iContentType,
                                                   const QexUnicodeString& iBranch,
                                                   RepositoryBranchDef& oBranch) {
    QexUloSR<QexXZUQRequestRepositoryInit> request;
    request.Attach(new QexXZUQRequestRepositoryInit(iRepository, iContentType, iBranch));
    QexUloSR<RepositoryInitCB> callback;
    callback.Attach(new RepositoryInitCB);
    if (const HRESULT hr = RunRepository(*this, request.Get(), *callback); hr != S_OK)
        return hr;
    // The init request asks for two outputs, and both positions are read below, so any other count
    // is an error.
    if (callback->GetIdentifiers().Size() != 2)
        return E_FAIL;
    oBranch.repoId = callback->GetIdentifiers()[1];
    oBranch.branchId = callback->GetIdentifiers()[2];
    // The new branch is returned without iteration or commit. Clearing both fields removes values
    // left over in a structure the caller reuses.
    oBranch.iterationRef = QexUnicodeString();
    oBranch.commitRef = QexUnicodeString();
    return S_OK;
}

// Written out instead of using RunList, because this callback yields one branch through GetBranch
// and not an array of records.
HRESULT QexPLMAsyncRequestServices::RepositoryBranch(const RepositoryBranchDef& iSource,
                                                     const QexUnicodeString& iBranchName,
                                                     const QexUnicodeString& iIntent,
                                                     RepositoryBranchDef& oBranch) {
    QexUloSR<QexXZUQRequestRepositoryBranch> request;
    request.Attach(new QexXZUQRequestRepositoryBranch(iSource, iBranchName, iIntent));
    QexUloSR<RepositoryBranchCB> callback;
    callback.Attach(new RepositoryBranchCB);
    if (const HRESULT hr = RunRepository(*this, request.Get(), *callback); hr != S_OK)
        return hr;
    oBranch = callback->GetBranch();
    return S_OK;
}

// The records become the caller's array only on S_OK; any other code leaves oBranches as it was.
HRESULT QexPLMAsyncRequestServices::RepositoryCheckin(const QexUloArray<RepositoryCheckinInput>& iInputs,
                                                      QexUloArray<RepositoryBranchDef>& oBranches) {
    return RunList<QexXZUQRequestRepositoryCheckin, RepositoryBranchListCB>(*this, iInputs, oBranches);
}

HRESULT QexPLMAsyncRequestServices::RepositoryCheckin(const RepositoryCheckinInput& iInput,
                                                      RepositoryBranchDef& oBranch) {
    // Inside the lambda both arguments are arrays, so overload resolution picks the list form and
    // this method does not call itself.
    return RunSingle(iInput, oBranch,
                     [this](const auto& in, auto& out) { return RepositoryCheckin(in, out); });
}

HRESULT QexPLMAsyncRequestServices::RepositoryCheckout(const QexUloArray<RepositoryBranchDef>& iBranches,
                                                       QexUloArray<RepositoryCheckoutResult>& oResults) {
    // Takes branches but returns checkout results, so it needs a callback of its own, unlike
    // checkin and commit, which share RepositoryBranchListCB.
    return RunList<QexXZUQRequestRepositoryCheckout, RepositoryCheckoutCB>(*this, iBranches, oResults);
}

HRESULT QexPLMAsyncRequestServices::RepositoryCheckout(const RepositoryBranchDef& iBranch,
                                                       RepositoryCheckoutResult& oResult) {
    // The array arguments select the list overload here too. A failure, or a result count other
    // than one, leaves oResult untouched.
    return RunSingle(iBranch, oResult,
                     [this](const auto& in, auto& out) { return RepositoryCheckout(in, out); });
}

HRESULT QexPLMAsyncRequestServices::RepositoryCommit(const QexUloArray<RepositoryBranchDef>& iIterations,
                                                     QexUloArray<RepositoryBranchDef>& oCommits) {
    // Iterations go in and branch records come out, which is why input and output have the same
    // element type.
    return RunList<QexXZUQRequestRepositoryCommit, RepositoryBranchListCB>(*this, iIterations, oCommits);
}

HRESULT QexPLMAsyncRequestServices::RepositoryCommit(const RepositoryBranchDef& iIteration,
                                                     RepositoryBranchDef& oCommit) {
    // One iteration must give exactly one commit record; zero or several are reported as
    // E_UNEXPECTED by RunSingle.
    return RunSingle(iIteration, oCommit,
                     [this](const auto& in, auto& out) { return RepositoryCommit(in, out); });
}

HRESULT QexPLMAsyncRequestServices::RepositoryGetContentid(const QexUloArray<QexUuid>& iIds,
                                                           QexUloArray<RepositoryItemDef>& oItems) {
    return RunList<QexXZUQRequestRepositoryGetContentid, RepositoryContentCB>(*this, iIds, oItems);
}

// The answer is one JSON document, so this method wraps its callback in the JSON adapter and calls
// _ExecuteQueries itself. Going through ExecuteXZUQQueries would wrap the callback in
// QexAsyncInternalCallback instead.
HRESULT QexPLMAsyncRequestServices::RepositoryLoadSession(const QexUnicodeString& iSessionName,
                                                          QexUloArray<RepositoryBranchDef>& oBranches) {
    QexUloSR<QexXZUQRequestRepositoryLoadSession> request;
    request.Attach(new QexXZUQRequestRepositoryLoadSession(iSessionName));
    QexUloSR<RepositorySessionCB> answer;
    answer.Attach(new RepositorySessionCB(iSessionName));
    QexUloSR<QexAsyncJSONInternalCallback> internal;
    // The adapter is built on *answer, so answer has to stay alive until the execution ends.
    // Waiting for the request, with both held in this scope, ensures that.
    internal.Attach(new QexAsyncJSONInternalCallback(*answer));
    QexUloList<QexXZUQRequestBase> requests;
    requests.Append(request.Get());
    if (const HRESULT hr = _ExecuteQueries(requests, internal.Get(), false); FAILED(hr))
        return hr;
    // The request can run without error and still carry a bad answer. Any nonzero status is
    // returned, positive ones included, and oBranches stays unchanged.
    if (answer->GetStatus() != 0)
        return answer->GetStatus();
    oBranches = answer->GetBranches();
    return S_OK;
}

// Forwards to the list form with one entry. A null request is answered with E_INVALIDARG and
// nothing is run.
HRESULT QexPLMAsyncRequestServices::ExecuteXZUQQueries(QexXZUQRequestBase* iRequest,
                                                       QexIXZUQCallBack& iCallback, bool iAsync) {
    QexUloList<QexXZUQRequestBase> requests;
    requests.Append(iRequest);
    if (!QEX_CHECK(iRequest))
        return E_INVALIDARG;
    return ExecuteXZUQQueries(requests, iCallback, iAsync);
}

// The pointer form exists for callers that may hold no callback: null is refused with E_UNEXPECTED
// before it would be dereferenced.
HRESULT QexPLMAsyncRequestServices::ExecuteXZUQQueries(QexXZUQRequestBase* iRequest,
                                                       QexIXZUQCallBack* iCallback, bool iAsync) {
    if (!QEX_CHECK(iCallback))
        return E_UNEXPECTED;
    return ExecuteXZUQQueries(iRequest, *iCallback, iAsync);
}

// Wraps the caller's callback in the adapter that tasks can complete. The reference and pointer
// overloads for request objects end up here.
HRESULT QexPLMAsyncRequestServices::ExecuteXZUQQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                                                       QexIXZUQCallBack& iCallback, bool iAsync) {
    QexUloSR<QexAsyncInternalCallback> internal;
    internal.Attach(new QexAsyncInternalCallback(iCallback));
    return _ExecuteQueries(iRequests, internal.Get(), iAsync);
}

HRESULT QexPLMAsyncRequestServices::ExecuteXZUQQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                                                       QexIXZUQCallBack* iCallback, bool iAsync) {
    if (!QEX_CHECK(iCallback))
        return E_UNEXPECTED;
    return ExecuteXZUQQueries(iRequests, *iCallback, iAsync);
}

// For arguments that are already converted: it skips the conversion step, so the caller has to
// supply the tag that the conversion would otherwise produce.
HRESULT QexPLMAsyncRequestServices::ExecuteXZUQQueries(const xZUQRequest::Args& iArgs,
                                                       QexIXZUQCallBack& iCallback,
                                                       const QexUnicodeString& iTag, bool iAsync) {
    QexUloSR<QexAsyncInternalCallback> internal;
    internal.Attach(new QexAsyncInternalCallback(iCallback));
    return _ExecuteQueries(iArgs, internal.Get(), iTag, iAsync);
}

// Turns request objects into instruction arguments and a tag. If the conversion fails, its code is
// returned and nothing has been started.
HRESULT QexPLMAsyncRequestServices::_ExecuteQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                                                    QexIAsyncTaskCompletionCallBackBase* iCallback,
                                                    bool iAsync) {
    xZUQRequest::Args args;
    QexUnicodeString tag;
    if (const HRESULT hr = QexPLMSyncAsyncRequestServicesInfra::Convert(iRequests, args, tag); FAILED(hr))
        return hr;
    return _ExecuteQueries(args, iCallback, tag, iAsync);
}

// The point where every execution in this class chooses its route. With the layer on, any mix of
// instructions may run, waiting or not; with it off, the conditions below apply.
HRESULT QexPLMAsyncRequestServices::_ExecuteQueries(const xZUQRequest::Args& iArgs,
                                                    QexIAsyncTaskCompletionCallBackBase* iCallback,
                                                    const QexUnicodeString& iTag, bool iAsync) {
    if (QexOxDevActivation::IsQueryOnXZUQOn())
        return _executeWithLayer(iArgs, iCallback, iTag, iAsync);
    // Without the server-query layer only one instruction outside the tasks builder, waited for, can run.
    if (!QEX_CHECK(!iAsync))
        return E_UNEXPECTED;
    xZUQRequest::Args supported;
    xZUQRequest::Multi unsupported;
    QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(iArgs, supported, unsupported);
    // One builder instruction plus one other is refused because the first count is 1, and two
    // others are refused because the second count is 2. Nothing has run when E_UNEXPECTED is
    // returned.
    if (!QEX_CHECK(supported.MultiRequests.Size() == 0) || !QEX_CHECK(unsupported.Size() == 1))
        return E_UNEXPECTED;
    // The fallback reports through the same callback, so callers read their answer the same way on
    // both routes. The tag is not used here.
    return QexPLMSyncRequestServices().ExecuteFallback(unsupported[1], iCallback);
}

// Splits the instructions in two. Those the tasks builder supports share one task, and each
// remaining one then gets a task of its own. The same callback is passed to all of them, so two
// builder instructions and two others make three tasks reporting to one callback. The first
// failure ends the method, but tasks started before it are not undone.
HRESULT QexPLMAsyncRequestServices::_executeWithLayer(const xZUQRequest::Args& iArgs,
                                                      QexIAsyncTaskCompletionCallBackBase* iCallback,
                                                      const QexUnicodeString& iTag, bool iAsync) {
    QexAsyncXZUQRequest::Params params;
    params.instruction.Type = xZUQRequest::NoType;
    xZUQRequest::Multi unsupported;
    // The builder part is written straight into params.instruction, which the builder request
    // below uses; the rest is collected in unsupported.
    HRESULT hr = QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(iArgs, params.instruction, unsupported);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // All tasks of one call carry the same name; a tag "abc" gives "xZUQ_abc".
    const QexUnicodeString name = QexUnicodeString("xZUQ_") + iTag.str();
    QexAsyncTasksFactory_NG factory;
    QexUuid task = QexUuid::Null();
    // Read once, so the builder request and each later request of this call use the same
    // connection.
    params.connection = QexAsyncXZUQUtils::GetCurrentProviderConnection();
    if (params.instruction.MultiRequests.Size() > 0) {
        // Made only when a builder part runs in it: a logical task never started would hold the callback
        // until the process ends.
        hr = factory.CreateAsyncParallelLogicalTask(name, iCallback, task);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // One builder has one answer format, and the first request decides it for all. A value of
        // 2 leaves the format already in params.
        if (params.instruction.MultiRequests[1].AnswerFormat != 2)
            params.answerFormat = params.instruction.MultiRequests[1].AnswerFormat;
        AsyncTasksBuilderSettings settings;
        settings.checkDuplicates = true;
        settings.duplicatesAcrossParts = true;
        // This id links the two builder steps: the builder is created with these settings and
        // completed below under the same id.
        settings.builderId = QexUuid();
        QexUloSR<QexAsyncXZUQRequest> request;
        request.Attach(new QexAsyncXZUQRequest(params, false, QexAsyncAnswer_TCL, 0));
        // The logical task made above is passed in, so the builder's work belongs to the task that
        // is started at the end.
        hr = factory._CreateTasksBuilder(settings, &QexAsyncTasksFactory_NG::_BasicTaskCreator, request.Get(),
                                         iCallback, task);
        // Gives up the local reference once the factory has received the request, so this method
        // does not hold it while the task runs.
        request = nullptr;
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // The builder is completed before the task is started, so no parts are still being added
        // by this method once it runs.
        hr = QexAsyncTasksBuilderServices().CompleteAsyncTasksBuilder(settings.builderId);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // With iAsync false this waits for the builder part to end before the first unsupported
        // instruction is set up.
        hr = Start(task, iAsync);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    // When unsupported is empty the loop does nothing, and a call whose instructions all suit the
    // builder ends with S_OK.
    for (int i = 1; i <= unsupported.Size(); ++i) {
        // Each instruction needs a fresh logical task; the variable still holds the identifier of
        // the previous one, which may already have run.
        task = QexUuid::Null();
        hr = factory.CreateAsyncParallelLogicalTask(name, iCallback, task);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Each instruction starts from the default answer format and parser, so that a JS procedure's
        // settings never carry over to a later instruction.
        params.instruction = unsupported[i];
        params.answerFormat = 2;
        params.parserFlag = true;
        if (params.instruction.Type == xZUQRequest::JSProcedure) {
            params.answerFormat = 1;
            params.parserFlag = false;
        }
        QexUloSR<QexAsyncHttpRequest> request;
        // A session is loaded through a web service request, which takes its own parameter type.
        // Only the instruction and the connection are copied, so the answer format and parser flag
        // set above have no effect on it.
        if (params.instruction.Type == xZUQRequest::LoadSession) {
            QexAsyncWebServiceRequest::Params session;
            session.instruction = params.instruction;
            session.connection = params.connection;
            request.Attach(new QexAsyncWebServiceRequest(session, 1));
        } else {
            request.Attach(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 0));
        }
        // Set through the common base class, so both kinds of request carry the flag before the
        // task is created from them.
        request->SetFlag(QexAsyncHttpRequest::kUnsupportedFlag, true);
        // Places the request as a physical task under the logical task, which is the one started
        // below.
        hr = factory._CreatePhysicalTask(QexUuid(), request.Get(), iCallback, task);
        request = nullptr;
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // With iAsync false the instructions run strictly one after the other, and a failure keeps
        // the later ones from being created. With iAsync true the loop goes on at once, so their
        // tasks may overlap.
        hr = Start(task, iAsync);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

// Runs the procedure, waits, and stores the result in the request object itself. Callers see only
// S_OK or E_FAIL; the detailed codes go to the trace, when tracing is active.
HRESULT QexPLMAsyncRequestServices::ExecuteJSProcedure(QexXZUQRequestJSProcedure& ioRequest) {
    QexUloSR<JSProcedureCB> answer;
    answer.Attach(new JSProcedureCB);
    QexUloSR<QexAsyncJSONInternalCallback> internal;
    internal.Attach(new QexAsyncJSONInternalCallback(*answer));
    QexUloList<QexXZUQRequestBase> requests;
    requests.Append(&ioRequest);
    const HRESULT hr = _ExecuteQueries(requests, internal.Get(), false);
    // Both the execution and the procedure's own answer must be good before Answer is written. If
    // the execution gives S_OK but the callback status is 5, Answer stays as it was and the trace
    // shows result code 0 and callback status 5.
    if (hr == S_OK && answer->GetStatus() == 0) {
        ioRequest.Answer = answer->GetResult();
        return S_OK;
    }
    // The trace gives the execution's own result code, not the E_FAIL returned.
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write(
            "JSProcedure", "Error", "PLMAdapter",
            ("Prodecure " + ioRequest.Procedure.ToString().str() +
             " QexPLMAsyncRequestServices::ExecuteJSProcedure - execution failed with result code: " +
             std::to_string(static_cast<std::int64_t>(hr)) +
             " and callback status: " + std::to_string(static_cast<std::int64_t>(answer->GetStatus())))
                .c_str(),
            QexXmlTraceKind::PerfoMessage);
    return E_FAIL;
}

// Needs selectors only. As with the query factories, the caller receives a raw pointer to a new
// request and decides how long it lives.
HRESULT
QexPLMAsyncRequestServices::RequestListPolicyFactory(QexXZUQRequestListPolicy** oRequest,
                                                     const QexUloArray<QexXZUQRequestSelector>& iSelectors) {
    if (!QEX_CHECK(oRequest))
        return E_INVALIDARG;
    *oRequest = new QexXZUQRequestListPolicy(iSelectors);
    return S_OK;
}

// Selects by object identifiers and a where clause. The request type is deduced from oRequest, so
// the connection variant below has the same body.
HRESULT QexPLMAsyncRequestServices::RequestQueryBusFactory(
    QexXZUQRequestQueryBus** oRequest, const QexUloArray<QexXZUQRequestSelector>& iSelectors,
    const QexUloArray<QexUuid>& iObjectIds, const QexUnicodeString& iWhere) {
    return MakeQuery(oRequest, iSelectors, iObjectIds, iWhere);
}

HRESULT QexPLMAsyncRequestServices::RequestQueryConnFactory(
    QexXZUQRequestQueryConn** oRequest, const QexUloArray<QexXZUQRequestSelector>& iSelectors,
    const QexUloArray<QexUuid>& iObjectIds, const QexUnicodeString& iWhere) {
    return MakeQuery(oRequest, iSelectors, iObjectIds, iWhere);
}

// Selects by type instead of identifiers. The empty list at the end means the request names no
// vaults.
HRESULT QexPLMAsyncRequestServices::RequestQueryBusFactory(
    QexXZUQRequestQueryBus** oRequest, const QexPLMTypeH& iType,
    const QexUloArray<QexXZUQRequestSelector>& iSelectors, const QexUnicodeString& iWhere) {
    return MakeTypeQuery(oRequest, iType, iSelectors, iWhere, {});
}

// Same as the overload above, but with the caller's vaults stored in the request.
HRESULT QexPLMAsyncRequestServices::RequestQueryBusFactory(
    QexXZUQRequestQueryBus** oRequest, const QexPLMTypeH& iType,
    const QexUloArray<QexXZUQRequestSelector>& iSelectors, const QexUnicodeString& iWhere,
    const QexUloArray<QexUnicodeString>& iVaults) {
    return MakeTypeQuery(oRequest, iType, iSelectors, iWhere, iVaults);
}

// The connection counterpart of the bus query by type, without vaults; the pointer type alone
// makes the difference.
HRESULT QexPLMAsyncRequestServices::RequestQueryConnFactory(
    QexXZUQRequestQueryConn** oRequest, const QexPLMTypeH& iType,
    const QexUloArray<QexXZUQRequestSelector>& iSelectors, const QexUnicodeString& iWhere) {
    return MakeTypeQuery(oRequest, iType, iSelectors, iWhere, {});
}

HRESULT QexPLMAsyncRequestServices::RequestQueryConnFactory(
    QexXZUQRequestQueryConn** oRequest, const QexPLMTypeH& iType,
    const QexUloArray<QexXZUQRequestSelector>& iSelectors, const QexUnicodeString& iWhere,
    const QexUloArray<QexUnicodeString>& iVaults) {
    return MakeTypeQuery(oRequest, iType, iSelectors, iWhere, iVaults);
}

// -- Vault links and file-server URLs

HRESULT QexPLMAsyncRequestServices::MassiveLink(const QexUloArray<QexVVSUrlLinkDefinition>& iDefinitions,
                                                QexVVSTransaction* iTransaction) {
    // The 1-based positions of the definitions of each (store name, store location), in order of first
    // appearance.
    std::vector<std::pair<std::pair<std::string, std::string>, QexUloAny>> groups;
    // Stores A, B, A give group A with positions 1 and 3 and group B with position 2. Two groups
    // are then refused further down with E_INVALIDARG, as is an empty input, which makes no group
    // at all.
    for (int i = 1; i <= iDefinitions.Size(); ++i) {
        const std::pair<std::string, std::string> store{iDefinitions[i].StoreName.str(),
                                                        iDefinitions[i].StoreLocation.str()};
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == store; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {store, QexUloAny()});
        // Inserting can move the vector's storage, so group was reassigned from the insert result
        // and is valid here in both cases.
        group->second.AppendInteger(i);
    }
    QexUloAny storeInfos;
    for (const auto& [store, positions] : groups) {
        QexUloArray<xZUQRequest::FileInfo> fileInfos;
        // One definition without usable file information fails the whole call, before any request
        // is sent.
        if (FAILED(ExtractFileInfos(iDefinitions, positions, fileInfos)))
            return E_FAIL;
        if (const HRESULT hr = xZUQRequest::StoreInfos::AddData(storeInfos, QexUnicodeString(store.first),
                                                                QexUnicodeString(store.second), fileInfos);
            FAILED(hr))
            return hr;
    }
    // One request links into one store.
    if (!QEX_CHECK(groups.size() == 1))
        return E_INVALIDARG;

    QexUloArray<QexXZUQRequestSelector> selectors;
    // The answer has a single string column, the receipt, which may not be empty. The four flags
    // are multi, accept-empty, column flag and shape, and the unset default adds no default value.
    selectors.Append(QexXZUQRequestSelector(QexUloKeyString("receipt"), QexUloKind_String, false, false,
                                            false, false, QexUloAny()));
    QexUloSR<QexXZUQRequestMassiveLink> request;
    request.Attach(new QexXZUQRequestMassiveLink(selectors));
    request->StoreInfos = storeInfos;
    // This name comes from the shared constants, not from the definitions; the definitions' store
    // is already part of StoreInfos.
    request->StoreName = QexIvdAsyncMPConstants::GetAsyncMPConstants().GetStoreName();
    request->SetLabel("fileref");
    QexUloSR<QexMassiveLinkInternalCallBack> callback;
    callback.Attach(new QexMassiveLinkInternalCallBack);
    // Has to wait, because the status and the receipt are read from the callback right below.
    const HRESULT hr = ExecuteXZUQQueries(request.Get(), *callback, false);
    if (FAILED(hr))
        return hr;
    // Only a non-negative status is recorded in the transaction. Without a transaction the receipt
    // is dropped and the caller gets just the status.
    if (callback->GetStatus() >= 0 && iTransaction) {
        iTransaction->SetParameter("store_number", "1");
        // The first definition exists and speaks for all, since exactly one group passed the
        // check. Index 1 matches the "store_number" of 1.
        SetVVSTransactionParameters(iTransaction, 1, iDefinitions[1].StoreName, callback->GetReceipt());
    }
    return callback->GetStatus();
}

// Collects the file data of the definitions at the given positions. Unusable entries are passed
// over and detected at the end by comparing counts, so oFileInfos must be empty on entry.
HRESULT QexPLMAsyncRequestServices::ExtractFileInfos(const QexUloArray<QexVVSUrlLinkDefinition>& iDefinitions,
                                                     const QexUloAny& iPositions,
                                                     QexUloArray<xZUQRequest::FileInfo>& oFileInfos) {
    const int count = iPositions.GetSize();
    for (int i = 1; i <= count; ++i) {
        int position = 0;
        // The range test protects the array access below; positions run from 1 to the size of
        // iDefinitions.
        if (FAILED(iPositions.GetInteger(position, i)) || position < 1 || position > iDefinitions.Size())
            continue;
        const QexVVSUrlLinkDefinition& definition = iDefinitions[position];
        if (!definition.StreamDescriptor)
            continue;
        xZUQRequest::FileInfo info;
        QexPLMID_Simple simple;
        // The order matters: AsSimple fills simple, and the file name is then asked for with its
        // physical identifier. The first failure skips the remaining calls.
        if (FAILED(definition.StreamDescriptor->GetFormat(info.Format)) ||
            FAILED(definition.PLMId.AsSimple(simple)) ||
            FAILED(definition.StreamDescriptor->GetFCSFileName(simple.GetPhysicalId().ToString(),
                                                               info.FileName)))
            continue;
        info.FileUrl = definition.FileUrl;
        oFileInfos.Append(info);
    }
    // Three positions, one of them without a stream descriptor, give two entries and E_FAIL; the
    // two stay in oFileInfos. No positions at all give S_OK.
    return oFileInfos.Size() == count ? S_OK : E_FAIL;
}

HRESULT QexPLMAsyncRequestServices::SetVVSTransactionParameters(QexVVSTransaction* iTransaction,
                                                                int iStoreIndex,
                                                                const QexUnicodeString& iStoreName,
                                                                const QexUnicodeString& iReceipt) {
    // A missing transaction is not an error; there is simply nothing to record.
    if (!iTransaction)
        return S_OK;
    // Store index 1 gives the parameters "store_1_name" and "store_1_receipt".
    const std::string prefix = "store_" + std::to_string(iStoreIndex);
    const HRESULT named = iTransaction->SetParameter(QexUnicodeString(prefix + "_name"), iStoreName);
    const HRESULT received = iTransaction->SetParameter(QexUnicodeString(prefix + "_receipt"), iReceipt);
    // Both parameters are attempted even when the first fails, and the first failure is the one
    // returned.
    return FAILED(named) ? named : received;
}

namespace {

// The file-server data of one definition whose identifier is simple.
QexVVSFCSUrlData FCSData(const QexPLMID_Simple& iId, const QexPLMID& iPLMId, const QexString& iDescriptor,
                         const QexUnicodeString& iFileName) {
    QexVVSFCSUrlData data;
    data.StreamDescriptor = iDescriptor;
    data.PhysicalId = iId.GetPhysicalId().ToString();
    data.LogicalId = iId.GetLogicalId().ToString();
    data.MajorId = iId.GetMajorId().ToString();
    // The type is read from the full identifier, while the ids and the repository name come from
    // its simple form, which is why both are passed in.
    QexPLMTypeH type;
    iPLMId.GetType(type);
    const QexPLMTypeDescriptor descriptor(type);
    QexUnicodeString package, name;
    descriptor.GetPackageName(package);
    descriptor.GetTypeName(name);
    // Package and type name are joined by a slash: package "P" and type "T" give "P/T".
    data.Type = QexUnicodeString(package.str() + "/" + name.str());
    data.Repository = QexUnicodeString(iId.GetRepositoryName().str());
    data.FileName = iFileName;
    return data;
}

// A definition that gave no URL, reported with its position.
void ReportSkipped(int iPosition, const char* iFile, int iLine) {
    // The text states the expectation that was not met, so a skipped third definition is reported
    // as "file-server URL made for definition 3".
    const std::string what = "file-server URL made for definition " + std::to_string(iPosition);
    QexAssertionFailed(what.c_str(), iFile, iLine);
}

} // namespace

// Makes one URL for each usable definition and goes on past the others. A failure code therefore
// does not mean that oUrls is empty, and a skipped definition leaves no placeholder in it.
HRESULT QexPLMAsyncRequestServices::CreateFCSUrls(const QexUloArray<QexFCSUrlDefinition>& iDefinitions,
                                                  QexUloArray<QexVVSUrl>& oUrls) {
    HRESULT result = S_OK;
    HRESULT firstSkip = S_OK;
    // Reports the position and remembers the first reason only. A reason that is itself a success
    // code is replaced by E_FAIL, so a skip cannot end up looking like success.
    const auto skip = [&](int position, HRESULT why) {
        ReportSkipped(position, __FILE__, __LINE__);
        if (SUCCEEDED(firstSkip))
            firstSkip = FAILED(why) ? why : E_FAIL;
    };
    for (int i = 1; i <= iDefinitions.Size(); ++i) {
        const QexFCSUrlDefinition& definition = iDefinitions[i];
        QexString marshalled;
        // A definition without a stream descriptor is skipped like one whose descriptor fails to
        // marshal, with E_INVALIDARG as the reason.
        const HRESULT marshal = definition.StreamDescriptor
                                    ? definition.StreamDescriptor->MarshalSD(false, marshalled)
                                    : E_INVALIDARG;
        if (FAILED(marshal)) {
            skip(i, marshal);
            continue;
        }
        unsigned char simpleFlag = 0;
        result = definition.PLMId.IsSimple(simpleFlag);
        QexPLMID_Simple simple;
        // When IsSimple succeeds but AsSimple fails, the reason passed on is a success code, which
        // skip turns into E_FAIL.
        if (FAILED(result) || FAILED(definition.PLMId.AsSimple(simple))) {
            skip(i, result);
            continue;
        }
        QexVVSUrl url;
        const HRESULT made = QexVVSUrlExposedServices::CreateFCSUrlFromData(
            FCSData(simple, definition.PLMId, marshalled, definition.FileName), url);
        if (FAILED(made)) {
            skip(i, made);
            continue;
        }
        // Appends after whatever oUrls already holds; the array is not cleared at the start.
        oUrls.Append(url);
    }
    // If the second of three definitions has no descriptor and oUrls began empty, it ends with the
    // URLs of definitions 1 and 3 at positions 1 and 2, and E_INVALIDARG is returned. An empty
    // input gives S_OK.
    return FAILED(firstSkip) ? firstSkip : result;
}
