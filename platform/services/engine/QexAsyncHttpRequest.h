#pragma once
// An HTTP request run by the task engine. The engine calls the virtual operations below on its own
// threads, one call at a time per request, in this order for one task: ConnectIfNecessary (and Connect
// when it answers true), GetPostArg, GetRequestHeaders, the exchange, the row parser, ReleaseRessources.
// A tasks builder calls the split operations on the logical request it was given.
//
// Plain requests are built from Params (absolute URL, method, header lines, body); server requests
// derive from it and set the base state (relative path, header lines, row parser, flags).
#include <cstdint>
#include <vector>

#include <qex/QexA5Parser.h>
#include <qex/QexAsyncHttpArgs.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncRequest.h>
#include <qex/QexAsyncStatistics.h>
#include <qex/QexAsyncSysHttpListener.h>
#include <qex/QexAsyncTaskListener.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloIter.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

// The element record a tasks builder hands to the request being built; defined by its user.
namespace xZUQRequest {
struct Elem;
}

// Whether a service call is bound to a time-out service (the authentication type of service requests).
enum KBZSysIsTimeoutService : int { KBZSysIsTimeoutService_No = 0, KBZSysIsTimeoutService_Yes = 1 };

class QexAsyncHttpRequest : public QexAsyncRequest {
public:
    using Result = QexAsyncHttpRequestResult;

    enum Method : int { POST = 0, GET = 1, PUT = 2, DELETE = 3, HEAD = 4, OPTIONS = 5, TRACE = 6 };

    struct Params {
        Method method = GET;
        QexAsyncHttpArgs args;
        QexUnicodeString requestExtType;
        QexUnicodeString answerExtType;
    };

    // Flags the engine stores for its callers and does not interpret.
    enum Flag : int {
        kFinalFlag = 0,      // a server request's last constructor argument
        kFirstParameterFlag, // the first flag of a server request's parameters
        kAnswerFlag,         // set by a server request's answer setup
        kNamedFlag,          // set by SetRequestName
        kClientFlag,         // set by the HTTP client before the task is made
        kUnsupportedFlag,    // set on requests of instructions a tasks builder does not run
        kFlagCount
    };

    // An operation of a derived request handed to a tasks builder (element adder, where-clause
    // overwriter); called on the logical request.
    using ElementMethod = HRESULT (QexAsyncHttpRequest::*)(const xZUQRequest::Elem* iElement);

    // A plain request (kind 11): the method, URL, header lines and body of the parameters.
    explicit QexAsyncHttpRequest(const Params& iParams);

    // Engine operations, in this order.
    // Authenticates before posting; S_OK here (a plain request needs nothing).
    virtual HRESULT Connect();
    // Whether the engine must call Connect: true here while no server address is known.
    virtual bool ConnectIfNecessary();
    virtual void SetAuthenticationType(KBZSysIsTimeoutService iType);
    virtual KBZSysIsTimeoutService GetAuthenticationType();
    virtual HRESULT SetRequestName(const QexUnicodeString& iName);
    virtual QexUnicodeString GetRequestName();
    // One reference on the request's statistics; here the code of ERROR_NOT_FOUND (none).
    virtual HRESULT GetStatistics(QexAsyncStatistics*& oStatistics);
    // A new listener with one reference for the engine, or null (here).
    virtual QexAsyncTaskListener* GetTaskListener();
    // Split protocol of a logical request: false and nothing here.
    virtual bool IsEnoughElements();
    // Appends sub-requests, each with one reference the engine takes over; S_OK and none here.
    virtual HRESULT GetSubRequests(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal);
    virtual HRESULT GetElementAdder(ElementMethod& oMethod);
    virtual HRESULT OverwriteWhereClause(ElementMethod& oMethod);
    // Duplicate mode 0, 1 or 2, also kept in the base before the call.
    virtual HRESULT SetDuplicateElementsExt(int iMode);
    virtual HRESULT ReleaseRessources();
    // The body; a failure fails the task and nothing is posted. Here the parameters' body.
    virtual HRESULT GetPostArg(QexUnicodeString& oBody);
    // Header lines ("Name: value"), in order.
    virtual QexUloIter<QexString> GetRequestHeaders();
    // True: the URL is root + relative path; false: the request's own absolute URL.
    virtual bool IsHandled();
    // A new listener with one reference for the engine, or null (here).
    virtual QexAsyncSysHttpListener* GetSysHttpListener();
    ~QexAsyncHttpRequest() override;

    // Base state.
    Method GetMethod() const { return _method; }
    bool IsPhysical() const { return _physical; }
    QexAsyncAnswer_Type GetAnswerType() const { return _answerType; }
    void SetAnswerType(QexAsyncAnswer_Type iType) { _answerType = iType; }
    const QexString& GetURL() const { return _url; }
    void SetURL(const QexString& iUrl) { _url = iUrl; }
    // An absolute http or https URL with a host.
    bool IsURLValid() const;
    bool IsURLBuilt() const { return _urlBuilt; }
    void SetURLBuilt(bool iOn) { _urlBuilt = iOn; }
    const QexString& GetRelativePath() const { return _relativePath; }
    void SetRelativePath(const QexString& iPath) { _relativePath = iPath; }
    const QexUloArray<QexString>& GetHeaderLines() const { return _headerLines; }
    void AddHeaderLine(const QexString& iLine) { _headerLines.Append(iLine); }
    bool IsCompressUpload() const { return _compressUpload; }
    void SetCompressUpload(bool iOn) { _compressUpload = iOn; }
    // The row parser fed with a 200 answer (one reference held), or null.
    QexA5Parser* GetQexA5Parser() const { return _parser.Get(); }
    void SetQexA5Parser(QexA5Parser* iParser) { _parser = iParser; }
    void SetDumpExtensions(const QexString& iBody, const QexString& iAnswer);
    const QexString& GetBodyDumpExtension() const { return _bodyDumpExtension; }
    const QexString& GetAnswerDumpExtension() const { return _answerDumpExtension; }
    int GetDuplicateMode() const { return _duplicateMode; }
    void SetDuplicateMode(int iMode) { _duplicateMode = iMode; }
    const QexUnicodeString& GetRequestExtType() const { return _requestExtType; }
    void SetRequestExtType(const QexUnicodeString& iType) { _requestExtType = iType; }
    const QexUnicodeString& GetAnswerExtType() const { return _answerExtType; }
    void SetAnswerExtType(const QexUnicodeString& iType) { _answerExtType = iType; }
    unsigned char GetClientByte() const { return _clientByte; }
    bool GetFlag(Flag iFlag) const;
    void SetFlag(Flag iFlag, bool iOn);
    // The number of the latest post of this request, in decimal ("0" before the first).
    QexString GetRequestExecutionNumberString() const;
    // Called by the engine right before each post.
    void NextExecution();
    const QexString& GetClassName() const { return _className; }
    // The request kind.
    int GetClassNameId() const { return GetRequestType(); }

protected:
    // A server request: its kind, answer type and whether it is physical (posted) or logical (split).
    QexAsyncHttpRequest(QexAsyncRequest_Type iType, QexAsyncAnswer_Type iAnswerType, bool iPhysical);
    void SetClassName(const QexString& iName) { _className = iName; }

private:
    Method _method = GET;
    bool _physical = true;
    QexAsyncAnswer_Type _answerType = QexAsyncAnswer_TCL;
    QexString _url;
    bool _urlBuilt = false;
    QexString _relativePath;
    QexUloArray<QexString> _headerLines;
    QexString _body;
    bool _compressUpload = false;
    QexUloSR<QexA5Parser> _parser;
    QexString _bodyDumpExtension;
    QexString _answerDumpExtension;
    int _duplicateMode = 0;
    QexUnicodeString _requestExtType;
    QexUnicodeString _answerExtType;
    QexUnicodeString _name;
    unsigned char _clientByte = 0;
    bool _flags[kFlagCount] = {};
    KBZSysIsTimeoutService _authentication = KBZSysIsTimeoutService_No;
    std::uint64_t _executions = 0;
    QexString _className = "QexAsyncHttpRequest";
};
