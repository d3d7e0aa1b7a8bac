#pragma once
// The named connection parameters of one repository connection: a value and an optional list of
// authorized values per parameter, the rules of the security context, and the binary stream form in
// which the parameters travel between processes.
//
// Stream form (no header, version or checksum); integers are signed 32-bit big-endian, a string is
// its byte count followed by its UTF-8 bytes (no terminating zero):
//     count N, then N times: name, authorized-value count M, M authorized values, value
//
// Values may be secrets (passwords, tickets, tokens): they never appear in a report, and the
// library's own buffers that held them in clear are wiped before they are released.
#include <map>

#include <havrel/HavrelApi.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexBinary.h>
#include <qex/QexListVal.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

// Keys that the client and the adapter component look parameters up by.
extern HAVREL_API const QexUnicodeString AUTHENT_PASSWORD;      // "Authentification.Password"
extern HAVREL_API const QexUnicodeString AUTHENT_USER;          // "Authentification.User"
extern HAVREL_API const QexUnicodeString CUR_ORG;               // "cur_org"
extern HAVREL_API const QexUnicodeString CUR_PRJ;               // "cur_prj"
extern HAVREL_API const QexUnicodeString CUR_ROLE;              // "cur_role"
extern HAVREL_API const QexUnicodeString DB_AUTHENT_USER;       // "Db.Authentification.User"
extern HAVREL_API const QexUnicodeString ENV_DATASOURCE;        // "Environment.DataSource"
extern HAVREL_API const QexUnicodeString ENV_SERVERNAME;        // "Environment.ServerName"
extern HAVREL_API const QexUnicodeString ENV_SERVERPORT;        // "Environment.ServerPort"
extern HAVREL_API const QexUnicodeString ENV_SERVERPROTOCOL;    // "Environment.ServerProtocol"
extern HAVREL_API const QexUnicodeString ENV_URI;               // "Environment.URI"
extern HAVREL_API const QexUnicodeString LOGIN_TICKET;          // "Security.LoginTicket"
extern HAVREL_API const QexUnicodeString TARVIKURL;             // "TarvikUrl"
extern HAVREL_API const QexUnicodeString PHYSREPO_ID;           // "PhysRepo.Id"
extern HAVREL_API const QexUnicodeString PHYSREPO_NAME;         // "PhysRepo.Name"
extern HAVREL_API const QexUnicodeString PLMLEVEL_MAJOR;        // "ServerVersion.Major"
extern HAVREL_API const QexUnicodeString PLMLEVEL_MINOR;        // "ServerVersion.Minor"
extern HAVREL_API const QexUnicodeString PLMONLINEINSTANCE;     // "OnlineInstance"
extern HAVREL_API const QexUnicodeString PLMSERVERTYPE;         // "ServerInstalledType"
extern HAVREL_API const QexUnicodeString SECURITYLOCATION;      // "Security.Location"
extern HAVREL_API const QexUnicodeString SECURITYTOKEN;         // "SecurityToken"
extern HAVREL_API const QexUnicodeString SECURITY_CONTEXT;      // "Security.Context"
extern HAVREL_API const QexUnicodeString SECURITY_CONTEXT_UUID; // "SECURITY_CONTEXT_UUID"
extern HAVREL_API const QexUnicodeString SESSION_ID;            // "Session.Id"
extern HAVREL_API const QexUnicodeString S_YORVELURL;           // "YorvelUrl"
extern HAVREL_API const QexUnicodeString N9PROVIDERLEVEL;       // "N9ProviderLevel"
extern HAVREL_API const QexUnicodeString ZNDRSAVEMAXSIZE;       // "ZNDRSaveMaxSize"

class QexPLMParameter;

class HAVREL_API QexPLMConnectionParameters : public QexBaseUnknown {
public:
    QexPLMConnectionParameters();
    // A copy refers to the same parameter records as the original (one more reference each): a value
    // set later through one object is seen through the other.
    QexPLMConnectionParameters(const QexPLMConnectionParameters& other);
    QexPLMConnectionParameters& operator=(const QexPLMConnectionParameters& other);

    // A new name gets a record with an empty value and no authorized values; an existing name keeps its
    // authorized values and has its value emptied. S_OK.
    HRESULT AddParameter(const QexUnicodeString& name);
    HRESULT AddParameterValue(const QexUnicodeString& name, const QexUnicodeString& value);
    // E_FAIL for a name not held; else the authorized values are replaced.
    HRESULT AddParameterAuthorizedValues(const QexUnicodeString& name,
                                         const QexListValQexUnicodeString& values);
    // E_INVALIDARG for a null output, E_FAIL for a name not held.
    HRESULT GetParameterValue(const QexUnicodeString& name, QexUnicodeString* value) const;
    HRESULT GetParameterAuthorizedValues(const QexUnicodeString& name,
                                         QexListValQexUnicodeString* values) const;
    // E_FAIL when the name is not held.
    HRESULT RemoveParameter(const QexUnicodeString& name);
    // Append the names (of every record, or of those with an empty value) in the map's order.
    HRESULT ListParameters(QexListValQexUnicodeString* names) const;
    HRESULT ListEmptyParameters(QexListValQexUnicodeString* names) const;
    int Size() const;

    // The values of "Security.Context" and "SECURITY_CONTEXT_UUID", empty when the parameter is absent.
    // Read from the shared record at each call, so that every copy sees the same value.
    QexUnicodeString GetSecurityContextValue() const;
    QexUnicodeString GetSecurityContextUuidValue() const;

    // The context must be role.organization.project when organization and project are both given,
    // else the role alone; a given user must match the one already held. Either mismatch: failed
    // check, E_UNEXPECTED, nothing written.
    HRESULT SetSecurityInfos(const QexUnicodeString& user, const QexUnicodeString& context,
                             const QexUnicodeString& contextUuid, const QexUnicodeString& role,
                             const QexUnicodeString& organization, const QexUnicodeString& project);
    // Each output receives its parameter when held (else keeps what it held); then the context is
    // checked against role, organization and project as above (failed check, E_UNEXPECTED).
    HRESULT GetSecurityInfos(QexUnicodeString& user, QexUnicodeString& context, QexUnicodeString& contextUuid,
                             QexUnicodeString& role, QexUnicodeString& organization,
                             QexUnicodeString& project) const;
    // E_FAIL when there is no "Security.Context" parameter.
    HRESULT SwitchSecurityContext(const QexUnicodeString& context);

    // A new block that the caller owns (delete), or null on failure. E_INVALIDARG for a null argument.
    static HRESULT StreamParameters(const QexPLMConnectionParameters* parameters, QexBinary** block);
    // A new object with one reference, or null on failure. A block whose counts or lengths run past its
    // end or are negative gives E_FAIL; nothing is read beyond the block. A count N below 1 gives an
    // empty object; bytes after the N-th parameter are not read.
    static HRESULT UnstreamParameters(const QexBinary* block, QexPLMConnectionParameters** parameters);

protected:
    ~QexPLMConnectionParameters() override;

private:
    QexPLMParameter* RetrieveParameter(const QexUnicodeString& name) const;
    QexUnicodeString ValueOf(const QexUnicodeString& name) const;
    static HRESULT _AddValue(QexPLMParameter* record, const QexUnicodeString& value);

    // Not shared between threads while written (see the class comment of the records).
    std::map<QexUnicodeString, QexUloSR<QexPLMParameter>> _parameters;
};
