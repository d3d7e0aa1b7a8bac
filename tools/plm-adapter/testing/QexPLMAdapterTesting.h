#pragma once
// Description of what the stand-in adapter component "QexPLMAdapter" serves, for tests and the example:
// connection instances and providers of repositories with their connected state and connection
// parameters, failures to inject, and the record of the calls
// it received. The description is process-wide and read at each call, so it may be changed while a
// component is alive. Safe from any thread.
//
// Call records read "<object>.<operation>", with the argument that tells calls apart in brackets:
//     ConnectionService.ListConnections            ConnectionService.CreateConnection(PLM1)
//     Instance#2.Connect  Instance#2.Validate  Instance#2.Disconnect  Instance#2.GetIdentifier
//     Instance#2.IsReady  Instance#2.GetResolutionKey            ProviderMgr.GetProviderDesc(PLM1)
//     MetaDataService.LoadDomain(PRODUCTCFG)       MetaDataService.GetPLMType(Part)
//     MetaDataServicePrivate.NotifyExit            CallbackPublisher.PublishExit
//     StatementService.CreateStatement(name)       Statement.CreateQueryFilter(mode)
//     GRDSession.SetRepository(PXn)                ProviderMgr.ListProviderDescs
//     Provider(PLM1).GetRepositoryName
//     Provider(PLM1).SwitchSecurityContext         Provider(PLM1).BuildMaskForPackage(package)
//     Adapter.Created                              Adapter.Released
// Instances are numbered from 1 in the order they were added or created (CreateConnection adds one).
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <qex/QexHResult.h>

namespace QexPLMAdapterTesting {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The resolution key a connection instance's content management fills: commit references (iteration
// reference, branch id, repository id) and tags (type, value, branch), in order.
struct ResolutionKey {
    std::vector<std::tuple<std::string, std::string, std::string>> extension;
    std::vector<std::tuple<int, std::string, std::string>> intension;
};

struct Connection {
    std::string repository;
    bool connected = true;
    // The instance's identifier bytes; empty: the instance gives none.
    std::string identifier;
    // The answer of the instance's readiness test: S_OK when true, S_FALSE otherwise.
    bool ready = false;
    ResolutionKey resolutionKey;
    // Connection parameters by key.
    Parameters parameters;
    // False: GetConnectionParameters succeeds without giving any.
    bool hasParameters = true;
};

// Forgets the whole description (instances, providers, failures, calls, hook) and the metadata
// service's types, which are built again from the dictionary on next use. Objects already handed out
// stay valid.
void Reset();

// A connection instance listed by the connection service; gives its number.
int AddInstance(const Connection& connection);
// An empty place (a null entry) in the connection service's lists, listed for every repository; it takes
// a number as an instance does.
void AddEmptyPlace();
bool IsInstanceConnected(int number);
// References held on the instance besides the stand-in's own: 0 once every caller released it.
unsigned long InstanceReferences(int number);

// A provider listed by the provider manager, in the order added; without a connection, the descriptor
// gives no provider connection.
void AddProvider(const Connection& connection, bool hasConnection = true);

// Makes the operation (named as in the call records, without the bracket) answer the code from now
// on. A code that is not a failure makes it answer that code without output (no object, no list).
// (The component's creation is refused through the runtime's QexComponentTesting.)
void Fail(std::string_view operation, HRESULT code);

std::vector<std::string> Calls();
void ClearCalls();

// Objects of the stand-in alive right now, by kind: "Adapter", "Statement", "QueryFilter".
int Alive(std::string_view kind);

// Runs inside each creation of the component, before it is made (null: none).
void SetCreationHook(std::function<void()> hook);

} // namespace QexPLMAdapterTesting
