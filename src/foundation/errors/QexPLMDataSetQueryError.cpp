/*
 * Builds up an error step by step while keeping the leak tracker informed of each construction,
 * destruction and reference change. Every constructor ends in Track(), which registers the class
 * with the first object. A new diagnostic parameter passes through ShouldPost() and, if chosen,
 * Post() before it is stored; request and advice parameters are stored directly. Texts can be set
 * once, until the pointer form of SetErrorCode() empties an error that already has a code or
 * catalog.
 */
#include <havrel/QexPLMDataSetQueryError.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMSeverityConverter.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexSysLog.h>
#include <qex/QexUloMlkTracker.h>

namespace {

// The class's leak-tracking record; its count is atomic and its listeners are published by the tracker.
QexUloMlkTracker s_tracker;
std::atomic<QexMetaClass*> s_meta{nullptr};

void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

// What PLMComponentAccessServerErrorKey asks to post; read once per process.
struct PostingRule {
    bool all = false;
    std::vector<std::string> keyWords;

    PostingRule() {
        const char* value = QexGetEnv("PLMComponentAccessServerErrorKey");
        // Unset and empty are treated alike: no key words, so nothing is posted unless XML traces
        // are on.
        if (!value || !*value)
            return;
        // The lowered copy serves only the comparison with "all". Key words are cut from the
        // original value because they are matched with their case.
        std::string lower(value);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (lower == "all") {
            all = true;
            return;
        }
        const std::string text(value);
        // "Lock#Time##Net" yields Lock and Time; the empty word between the two "#" ends the scan,
        // so Net is not read. A value that starts with "#" yields no words.
        for (std::size_t from = 0;;) {
            const std::size_t to = text.find('#', from);
            std::string word = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
            if (word.empty())
                break;
            keyWords.push_back(std::move(word));
            // The last word has no "#" behind it. Going on would compute npos + 1, which wraps to
            // 0 and would start the scan again without end.
            if (to == std::string::npos)
                break;
            from = to + 1;
        }
    }
};

bool ShouldPost(const QexUnicodeString& text) {
    // Asked on each call and ahead of the rule, so a change of the trace state takes effect at
    // once.
    if (QexEktXmlTraces::IsActive())
        return true;
    // Built by the first call that gets this far; later changes of the environment variable have
    // no effect.
    static const PostingRule rule;
    if (rule.all)
        return true;
    for (const std::string& word : rule.keyWords)
        if (text.str().find(word) != std::string::npos)
            return true;
    return false;
}

void Post(const QexUnicodeString& text) {
    QexSysErrLogExBegin("PLMComponentAccessServerError", 1, "", "Error retrieved on server query result");
    QexSysErrLogExAddField("Server error content", text.c_str());
    QexSysErrLogExEnd();
    // The trace entry comes on top of the system log entry and does not replace it.
    if (QexEktXmlTraces::IsActive()) {
        const std::string message = "Unable To parse following piece of server message :" + text.str();
        QexEktXmlTraces::Write("PLMQL_Parsing", "Error", "ADP", message.c_str());
    }
}

void Append(std::optional<QexListValQexUnicodeString>& list, const QexUnicodeString& text) {
    // The list comes into being with its first text, so an error that was never given a parameter
    // keeps an absent list.
    if (!list)
        list.emplace();
    list->Append(text);
}

HRESULT SetOnce(std::optional<QexUnicodeString>& member, const QexUnicodeString* text) {
    // This test comes first, so once the member is present even a null text gets E_FAIL. An empty
    // text counts as present too.
    if (member)
        return E_FAIL;
    if (text)
        member = *text;
    return S_OK;
}

} // namespace

QexPLMDataSetQueryError::QexPLMDataSetQueryError() {
    Track();
}

QexPLMDataSetQueryError::QexPLMDataSetQueryError(QexPLMSeverity severity, const QexString& code,
                                                 const QexString& catalog) {
    // These members belong to the base class, so they are assigned here and not in an initialiser
    // list. Code and catalog become present even when empty.
    _Severity = severity;
    _ErrorCode = code;
    _Catalog = catalog;
    Track();
}

void QexPLMDataSetQueryError::Track() {
    const std::uint32_t count = s_tracker.CountConstruction();
    // The count is atomic, so just one construction sees 1 and registers the class, even when
    // several threads create their first objects together.
    if (count == 1) {
        QexUloMlkFunctions functions;
        functions.print = &PrintLine;
        s_tracker.Register(MetaObject(), "Havrel", functions, 4);
    }
    // The listener is fetched once into a local, so that the null test and the call use the same
    // pointer.
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onConstruct(this, count);
}

QexPLMDataSetQueryError::~QexPLMDataSetQueryError() {
    // Reported first, while the object's members are still intact.
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onDestruct(this);
    // Flush() covers the base class's members only, so the identifiers are removed separately.
    _AssociatedComponents.RemoveAll();
    Flush();
}

QexMetaClass* QexPLMDataSetQueryError::MetaObject() {
    // The base meta object comes from QexIPLMError because QexExtIPLMError, the direct C++ base,
    // declares none of its own.
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMDataSetQueryError",
                                                   &QexIPLMError::MetaObject, "QexNull",
                                                   sizeof(QexPLMDataSetQueryError));
}

const char* QexPLMDataSetQueryError::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMDataSetQueryError");
}

const GUID& QexPLMDataSetQueryError::ClassId() {
    const QexMetaClass* meta = MetaObject();
    // The result is a reference, so a missing meta object needs a lasting object to refer to, and
    // GUID_NULL serves as that.
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMDataSetQueryError::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMDataSetQueryError::IsA() const {
    return ClassName();
}

int QexPLMDataSetQueryError::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

unsigned long QexPLMDataSetQueryError::AddRef() {
    // The listener receives the count from before the change: for an object with one reference it
    // is told 1, not 2.
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexExtIPLMError::AddRef();
}

unsigned long QexPLMDataSetQueryError::Release() {
    // The listener must be told before the base call, because giving up the last reference can
    // destroy the object. Nothing may use this object after that call.
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexExtIPLMError::Release();
}

HRESULT QexPLMDataSetQueryError::AddRequestParam(const QexUnicodeString* text) {
    if (text)
        Append(_RequestParams, *text);
    return S_OK;
}

HRESULT QexPLMDataSetQueryError::AddAdviceParam(const QexUnicodeString* text) {
    if (text)
        Append(_AdviceParams, *text);
    return S_OK;
}

HRESULT QexPLMDataSetQueryError::AddDiagnosticParam(const QexUnicodeString* text) {
    if (!text)
        return S_OK;
    // Posting depends on the text alone and does not affect storage: the parameter is appended
    // below in either case.
    if (ShouldPost(*text))
        Post(*text);
    Append(_DiagnosticParams, *text);
    return S_OK;
}

HRESULT QexPLMDataSetQueryError::AppendDiagnosticParam(int index, const QexUnicodeString& text) {
    // The list must be known to exist before its size is read. With two parameters, index 2
    // extends the second, while 0 or 3 falls through and adds a third.
    if (_DiagnosticParams && index >= 1 && index <= _DiagnosticParams->Size()) {
        QexUnicodeString& param = (*_DiagnosticParams)[index];
        // "a" extended by "b" becomes "a", a line feed and "b". Text joined this way does not go
        // through the posting step; only a newly added parameter does.
        param = QexUnicodeString(param.str() + "\n" + text.str());
        return S_OK;
    }
    return AddDiagnosticParam(&text);
}

HRESULT QexPLMDataSetQueryError::AddAssociatedComponent(const QexPLMID& id) {
    _AssociatedComponents.Append(id);
    return S_OK;
}

HRESULT QexPLMDataSetQueryError::GetAssociatedComponents(QexListValQexPLMID& components) const {
    components = _AssociatedComponents;
    // S_FALSE is a success code, so SUCCEEDED() holds for an empty list as well. Compare with S_OK
    // to learn whether there are identifiers.
    return components.IsEmpty() ? S_FALSE : S_OK;
}

unsigned char QexPLMDataSetQueryError::HasAssociatedComponents() const {
    return _AssociatedComponents.IsEmpty() ? 0 : 1;
}

void QexPLMDataSetQueryError::IncreaseSeverityLevelIfNeeded(QexPLMSeverity severity) {
    // An undefined severity stays undefined even when fatal is given, and a limited one given to a
    // warning changes nothing.
    if (severity == QexPLMSeverity_Fatal &&
        (_Severity == QexPLMSeverity_Warning || _Severity == QexPLMSeverity_Limited))
        _Severity = QexPLMSeverity_Fatal;
}

HRESULT QexPLMDataSetQueryError::SetRequest(const QexUnicodeString& text) {
    return SetOnce(_Request, &text);
}
HRESULT QexPLMDataSetQueryError::SetRequest(const QexUnicodeString* text) {
    return SetOnce(_Request, text);
}
HRESULT QexPLMDataSetQueryError::SetDiagnostic(const QexUnicodeString& text) {
    return SetOnce(_Diagnostic, &text);
}
HRESULT QexPLMDataSetQueryError::SetDiagnostic(const QexUnicodeString* text) {
    return SetOnce(_Diagnostic, text);
}
HRESULT QexPLMDataSetQueryError::SetAdvice(const QexUnicodeString& text) {
    return SetOnce(_Advice, &text);
}
HRESULT QexPLMDataSetQueryError::SetAdvice(const QexUnicodeString* text) {
    return SetOnce(_Advice, text);
}

HRESULT QexPLMDataSetQueryError::SetErrorCode(const QexString* code, const QexString* catalog) {
    // Either of the two is enough to empty the error, and this happens even when both arguments
    // are null. After A with catalog C, a call with B and a null catalog leaves B alone, so
    // GetErrorCode() then answers E_FAIL.
    if (_ErrorCode || _Catalog)
        Flush();
    if (code)
        _ErrorCode = *code;
    if (catalog)
        _Catalog = *catalog;
    return S_OK;
}

HRESULT QexPLMDataSetQueryError::GetSeverityCUS(QexUnicodeString& severity) {
    if (!QEX_CHECK(severity.IsEmpty()))
        return E_UNEXPECTED;
    // The name is written before the result is chosen, so on E_FAIL the output holds "UNDEFINED"
    // and must be emptied before it is passed in again.
    severity = QexPLMSeverityConverter::Convert(_Severity);
    return severity == "UNDEFINED" ? E_FAIL : S_OK;
}

HRESULT QexPLMDataSetQueryError::GetErrorCodeCUS(QexUnicodeString& code, QexUnicodeString& catalog) {
    if (!QEX_CHECK(code.IsEmpty() && catalog.IsEmpty()))
        return E_UNEXPECTED;
    // Both pointers must start as null, because GetErrorCode() refuses outputs that already hold
    // something.
    QexString* rawCode = nullptr;
    QexString* rawCatalog = nullptr;
    const HRESULT hr = GetErrorCode(&rawCode, &rawCatalog);
    // Ownership is taken before the result is checked, so each return below frees the two copies.
    // After a failure both pointers are still null, which unique_ptr accepts.
    const std::unique_ptr<QexString> ownedCode(rawCode), ownedCatalog(rawCatalog);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    code = QexUnicodeString(*rawCode);
    catalog = QexUnicodeString(*rawCatalog);
    return S_OK;
}
