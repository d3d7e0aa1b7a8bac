/*
 * Gives the base answers of an HTTP request when a task run asks whether to connect, for the body
 * and for the header lines. The split, statistics and listener operations give neutral answers,
 * and derived requests override what they support. The URL decides the route: a valid absolute URL
 * is used as it stands, otherwise IsHandled answers true and the run joins the relative path to
 * the session address.
 */
#include <qex/QexAsyncHttpRequest.h>

#include <string>

#include <qex/QexIvdAsyncServices.h>

namespace {
// HRESULT of the system error ERROR_NOT_FOUND (1168).
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80070490);
} // namespace

// Members not listed keep their defaults: physical, TCL answer, no compression, execution number
// 0.
QexAsyncHttpRequest::QexAsyncHttpRequest(const Params& params)
    : QexAsyncRequest(QexAsyncRequest_Http), _method(params.method), _url(params.args.url),
      _headerLines(params.args.headers), _body(params.args.body), _requestExtType(params.requestExtType),
      _answerExtType(params.answerExtType), _clientByte(params.args.flag) {}

// The URL stays empty here, so the base IsHandled answers true until SetURL gives a valid absolute
// URL.
QexAsyncHttpRequest::QexAsyncHttpRequest(QexAsyncRequest_Type type, QexAsyncAnswer_Type answerType,
                                         bool physical)
    : QexAsyncRequest(type), _method(type == QexAsyncRequest_WebService ? GET : POST), _physical(physical),
      _answerType(answerType) {}

QexAsyncHttpRequest::~QexAsyncHttpRequest() = default;

HRESULT QexAsyncHttpRequest::Connect() {
    return S_OK;
}

// The base Connect succeeds without doing anything, so a plain request with its own URL still runs
// when there is no session.
bool QexAsyncHttpRequest::ConnectIfNecessary() {
    QexIvdAsyncServices::Session session;
    return !QexIvdAsyncServices::GetCurrentSession(session) || session.address.empty();
}

void QexAsyncHttpRequest::SetAuthenticationType(KBZSysIsTimeoutService type) {
    _authentication = type;
}

KBZSysIsTimeoutService QexAsyncHttpRequest::GetAuthenticationType() {
    return _authentication;
}

HRESULT QexAsyncHttpRequest::SetRequestName(const QexUnicodeString& name) {
    _name = name;
    // Raised even for an empty name: the flag tells that a name was set, not that it has text.
    SetFlag(kNamedFlag, true);
    return S_OK;
}

QexUnicodeString QexAsyncHttpRequest::GetRequestName() {
    return _name;
}

HRESULT QexAsyncHttpRequest::GetStatistics(QexAsyncStatistics*& statistics) {
    // A non-null pointer on entry is refused, since overwriting it could lose a reference the
    // caller holds.
    if (statistics)
        return E_INVALIDARG;
    return kNotFound;
}

QexAsyncTaskListener* QexAsyncHttpRequest::GetTaskListener() {
    return nullptr;
}

bool QexAsyncHttpRequest::IsEnoughElements() {
    return false;
}

HRESULT QexAsyncHttpRequest::GetSubRequests(std::vector<QexAsyncHttpRequest*>&, bool) {
    return S_OK;
}

HRESULT QexAsyncHttpRequest::GetElementAdder(ElementMethod& method) {
    // Cleared so that a caller ignoring E_NOTIMPL finds null and not an old method pointer.
    method = nullptr;
    return E_NOTIMPL;
}

HRESULT QexAsyncHttpRequest::OverwriteWhereClause(ElementMethod& method) {
    method = nullptr;
    return E_NOTIMPL;
}

HRESULT QexAsyncHttpRequest::SetDuplicateElementsExt(int) {
    return S_OK;
}

HRESULT QexAsyncHttpRequest::ReleaseRessources() {
    return S_OK;
}

HRESULT QexAsyncHttpRequest::GetPostArg(QexUnicodeString& body) {
    body = QexUnicodeString(_body.str());
    return S_OK;
}

QexUloIter<QexString> QexAsyncHttpRequest::GetRequestHeaders() {
    return QexUloIter<QexString>(_headerLines);
}

bool QexAsyncHttpRequest::IsHandled() {
    return !IsURLValid();
}

QexAsyncSysHttpListener* QexAsyncHttpRequest::GetSysHttpListener() {
    return nullptr;
}

bool QexAsyncHttpRequest::IsURLValid() const {
    const std::string_view url = _url;
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':')
        return false;
    // Spaces and line breaks delimit the HTTP request line, so one inside the URL would cut it
    // short.
    for (const char c : url)
        if (c == '\r' || c == '\n' || c == ' ' || c == '\0')
            return false;
    return true;
}

void QexAsyncHttpRequest::SetDumpExtensions(const QexString& body, const QexString& answer) {
    _bodyDumpExtension = body;
    _answerDumpExtension = answer;
}

bool QexAsyncHttpRequest::GetFlag(Flag flag) const {
    return flag >= 0 && flag < kFlagCount && _flags[flag];
}

void QexAsyncHttpRequest::SetFlag(Flag flag, bool on) {
    // An index outside the array is ignored here, and GetFlag reads it as false.
    if (flag >= 0 && flag < kFlagCount)
        _flags[flag] = on;
    // The client byte follows this flag and replaces the value taken from the parameters.
    if (flag == kClientFlag)
        _clientByte = on ? 1 : 0;
}

QexString QexAsyncHttpRequest::GetRequestExecutionNumberString() const {
    return QexString(std::to_string(_executions));
}

void QexAsyncHttpRequest::NextExecution() {
    ++_executions;
}
