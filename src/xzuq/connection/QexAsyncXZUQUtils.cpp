/*
 * Picks a connection instance and uses it in one of two ways: to reach the provider connection
 * through the provider manager and its descriptor, or to collect a server address and cookie for
 * QexIvdAsyncServices. Both selections start with Services and differ in how they treat several
 * connected instances: the provider connection takes the first, the parameter update refuses. Raw
 * pointers received through out parameters are put into owning holders, so the early returns that
 * follow need no release of their own.
 */
#include <havrel/QexAsyncXZUQUtils.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompStatementService.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <qex/QexAsyncProcessMonitor.h>
#include <qex/QexBinary.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexSysCookies.h>
#include <qex/QexUloList.h>

namespace {

const QexPLMRepositoryName kPLM1("PLM1");
const QexPLMRepositoryName kPLMxT("PLMxT");
constexpr unsigned int kMonitorCode = 0x101;

// Gives a null holder both for a null object and for one without the interface, so callers have
// one result to test. QueryInterface hands out a reference of its own, which Attach takes over
// without adding another.
template <class I> QexUloSR<I> Query(QexBaseUnknown* object, const GUID& iid) {
    QexUloSR<I> found;
    void* answer = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(iid, &answer)))
        found.Attach(static_cast<I*>(answer));
    return found;
}

// Both services must be there, even for the parameterless update, which goes on to use the
// connection service alone.
bool Services(QexUloSR<QexIPLMCompStatementService>& statements,
              QexUloSR<QexIPLMCompConnectionService>& connections) {
    statements = QexPLMComponentServices::GetStatementService();
    connections = QexPLMComponentServices::GetConnectionService();
    return QEX_CHECK(statements && connections);
}

void Monitor(const std::string& text) {
    QexAsyncProcessMonitor::SetCallerPosition(__FILE__, __LINE__);
    QexAsyncProcessMonitor::Trace(kMonitorCode, text.c_str());
}

// The parameter, or the default when it is unset or empty and a default is given.
HRESULT Read(QexPLMConnectionParameters& parameters, const QexUnicodeString& key, const char* defaultValue,
             QexUnicodeString& out) {
    const HRESULT hr = parameters.GetParameterValue(key, &out);
    // With a default, a failed read becomes S_OK, so such a key cannot stop the caller's chain of
    // reads. Without one the status of the read comes back unchanged.
    if (defaultValue && (FAILED(hr) || out.IsEmpty())) {
        out = defaultValue;
        return S_OK;
    }
    return hr;
}

} // namespace

QexUloSR<QexIPLMProviderConnection> QexAsyncXZUQUtils::GetCurrentProviderConnection() {
    QexUloSR<QexIPLMCompStatementService> statements;
    QexUloSR<QexIPLMCompConnectionService> connections;
    if (!Services(statements, connections))
        return {};
    QexUloList<QexIPLMCompConnectionInstance> instances, more;
    if (FAILED(connections->ListConnections(kPLM1, instances)) ||
        FAILED(connections->ListConnections(kPLMxT, more)))
        return {};
    // Appended behind the PLM1 instances because the scan below stops at the first connected one:
    // this order is what gives PLM1 precedence.
    for (QexIPLMCompConnectionInstance* instance : more)
        instances.Append(instance);
    QexIPLMCompConnectionInstance* chosen = nullptr;
    for (QexIPLMCompConnectionInstance* instance : instances)
        if (instance && instance->IsConnected() == S_OK) {
            chosen = instance;
            break;
        }
    // The list counts from 1, so instances[1] is the sole element. The size covers both
    // repositories: one PLM1 and one PLMxT instance, neither connected, make 2 and give no
    // connection, even when the PLM1 one is ready.
    if (!chosen && instances.Size() == 1 && instances[1]) {
        QexPLMRepositoryName repository;
        if (instances[1]->IsReady() == S_OK && SUCCEEDED(instances[1]->GetType(&repository)) &&
            repository == kPLM1)
            chosen = instances[1];
    }
    if (!chosen)
        return {};
    // The scan does not read a type, and a connected instance can be of either repository, so the
    // type is read here for the provider lookup.
    QexPLMRepositoryName repository;
    if (FAILED(chosen->GetType(&repository)))
        return {};
    // The provider manager is another interface of the statement service, which is why that
    // service is needed here.
    const QexUloSR<QexIPLMProviderMgr> manager =
        Query<QexIPLMProviderMgr>(statements.Get(), IID_QexIPLMProviderMgr);
    if (!manager)
        return {};
    QexUnicodeString noProvider;
    QexIPLMProviderDesc* rawDescriptor = nullptr;
    // A success code with a null descriptor counts as a failure too.
    if (FAILED(manager->GetProviderDesc(repository, &noProvider, &rawDescriptor)) || !rawDescriptor)
        return {};
    QexUloSR<QexIPLMProviderDesc> descriptor;
    descriptor.Attach(rawDescriptor);
    return Query<QexIPLMProviderConnection>(descriptor.Get(), IID_QexIPLMProviderConnection);
}

HRESULT QexAsyncXZUQUtils::UpdateConnectionParameters(QexIPLMCompConnectionInstance* instance) {
    if (!instance)
        return E_INVALIDARG;
    QexBinary* rawIdentifier = nullptr;
    if (const HRESULT hr = instance->GetIdentifier(&rawIdentifier); FAILED(hr)) {
        // The identifier belongs to this function, so it is freed on failure as well in case it
        // was already set; deleting null does nothing.
        delete rawIdentifier;
        return hr;
    }
    const std::unique_ptr<QexBinary> identifier(rawIdentifier);
    if (!identifier)
        return E_FAIL;
    QexPLMRepositoryName repository;
    instance->GetType(&repository);
    QexPLMConnectionParameters* rawParameters = nullptr;
    instance->GetConnectionParameters(&rawParameters);
    QexUloSR<QexPLMConnectionParameters> parameters;
    parameters.Attach(rawParameters);

    // Starts as a failure, so an instance that gives no parameters ends in E_FAIL without a
    // hand-over.
    HRESULT status = E_FAIL;
    QexUnicodeString address, cookie;
    if (parameters) {
        const bool plm1 = repository == kPLM1;
        QexUnicodeString uri, server, port, protocol;
        // Each read runs only while the status is a success, so the first failure is the one
        // returned. PLM1 has defaults for the URI and the protocol; server and port have none, and
        // for another repository all four reads must succeed.
        status = Read(*parameters, ENV_URI, plm1 ? "ovandel" : nullptr, uri);
        if (SUCCEEDED(status))
            status = Read(*parameters, ENV_SERVERNAME, nullptr, server);
        if (SUCCEEDED(status))
            status = Read(*parameters, ENV_SERVERPORT, nullptr, port);
        if (SUCCEEDED(status))
            status = Read(*parameters, ENV_SERVERPROTOCOL, plm1 ? "http" : nullptr, protocol);
        if (SUCCEEDED(status)) {
            // The same string is used to look up the cookie and is then handed over, so a change
            // to its form, the closing slash included, affects both.
            address = protocol + "://" + server.str() + ":" + port.str() + "/" + uri.str() + "/";
            // The returned string is the caller's to release with std::free, after its text has
            // been taken. Having no cookie is no error: it stays empty and the hand-over goes on.
            if (char* cookies = QexSysGetCookie(address.c_str(), nullptr, 3)) {
                cookie = cookies;
                std::free(cookies);
            }
            // The session cookie is a credential: say when it is about to travel in clear.
            if (!cookie.IsEmpty() && protocol == "http" && QexEktXmlTraces::IsActive())
                QexEktXmlTraces::Write(
                    "XZUQ", "Info", "ADP",
                    ("QexAsyncXZUQUtils::UpdateConnectionParameters - the session cookie is sent "
                     "over plain http to " +
                     address.str())
                        .c_str());
        }
    }
    // Traced before the status is tested, so that a failed read leaves a trace as well.
    Monitor("QexAsyncXZUQUtils::UpdateConnectionParameters - connection parameters retrieved, status: " +
            std::to_string(static_cast<long>(status)));
    if (FAILED(status))
        return status;
    return QexIvdAsyncServices::UpdateConnectionParameters(*identifier, QexUnicodeString(repository.str()),
                                                           address, cookie);
}

HRESULT QexAsyncXZUQUtils::UpdateConnectionParameters() {
    QexUloSR<QexIPLMCompStatementService> statements;
    QexUloSR<QexIPLMCompConnectionService> connections;
    if (!Services(statements, connections))
        return E_FAIL;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    if (const HRESULT hr = connections->ListConnections(QexPLMRepositoryName::Null, instances); FAILED(hr))
        return hr;
    QexIPLMCompConnectionInstance* connected = nullptr;
    for (QexIPLMCompConnectionInstance* instance : instances) {
        // A success test would also let S_FALSE through, so only S_OK counts as connected.
        if (!instance || instance->IsConnected() != S_OK)
            continue;
        // The loop runs on after the first connected instance just to find a second one. No
        // instance is updated until the whole list has been seen, so a refusal hands nothing over.
        if (connected) {
            Monitor("Several providers are connected");
            return E_FAIL;
        }
        connected = instance;
    }
    return connected ? UpdateConnectionParameters(connected) : E_FAIL;
}
