/*
 * Decides, for named checks, whether a detected condition is ignored, reported, returned as an
 * error or fatal. Two environment variables are parsed once into a Selection; StrictControl looks
 * a name up in it, and ControlImpact turns the resulting mode into output and an HRESULT. The
 * switch methods generated from HAVREL_IMPACT_SWITCHES are thin calls to ControlImpact. The Test
 * methods examine types, operators or query modes and call a switch when they find something to
 * report, whereas CheckAttribute returns its own error codes.
 */
#include <havrel/HavrelImpact.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMxDicCstDefTB.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexStackTrace.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace {

constexpr HRESULT E_INVALIDATTRIBUTE = static_cast<HRESULT>(0x8004C202);
constexpr HRESULT E_INCOMPATIBLETYPES = static_cast<HRESULT>(0x8004C210);

// Keeps empty tokens and does not trim blanks: "A,,B" gives three tokens, the middle one empty.
// Even an empty text gives one token, so the result is never empty, which the front() call in
// Selection relies on.
std::vector<std::string> Split(const char* text) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char* c = text;; ++c) {
        if (*c == ',' || *c == '\0') {
            tokens.push_back(token);
            token.clear();
            if (*c == '\0')
                break;
        } else {
            token += *c;
        }
    }
    return tokens;
}

// The harness log name, looked up once (under the thread-safe initialisation of the static).
const char* LogName() {
    // The string is never deleted, so the returned pointer stays valid even while statics are
    // being destroyed at exit. A null pointer means the variable is absent; a defined but empty
    // variable still counts as a log name.
    static const std::string* const name = [] {
        const char* value = QexGetEnv("YKW_LOG_NAME");
        return value ? new std::string(value) : nullptr;
    }();
    return name ? name->c_str() : nullptr;
}

// The strict-mode selection, parsed once and completely (under the thread-safe initialisation of the
// static) before any decision reads it; afterwards only read.
struct Selection {
    HavrelImpact::ControlMode mode = HavrelImpact::NoControl;
    std::vector<std::string> strict;
    std::vector<std::string> noStrict;

    Selection() {
        const char* strictMode = QexGetEnv("HavrelStrictMode");
        // Without HavrelStrictMode the mode stays NoControl and HavrelNoStrictMode is not
        // consulted.
        if (!strictMode)
            return;
        if (const char* noStrictMode = QexGetEnv("HavrelNoStrictMode"))
            for (std::string& token : Split(noStrictMode))
                if (!token.empty())
                    noStrict.push_back(std::move(token));
        std::vector<std::string> tokens = Split(strictMode);
        // Index of the first token that is a switch name. "TRACE,A,B" gives mode TRACE with A and
        // B listed, while "A,B" has no mode word and gives ACTIVE with the same list. Mode words
        // are case-sensitive, so "trace" would be taken as a switch name.
        std::size_t first = 1;
        const std::string& word = tokens.front();
        if (word == "ACTIVE")
            mode = HavrelImpact::ACTIVE;
        else if (word == "TRACE")
            mode = HavrelImpact::TRACE;
        else if (word == "VERBOSE")
            mode = HavrelImpact::VERBOSE;
        else if (word == "ABORT")
            mode = HavrelImpact::ABORT;
        else {
            mode = HavrelImpact::ACTIVE;
            first = 0;
        }
        // "ALL" and empty tokens add nothing, and an empty list means every switch. So "TRACE" and
        // "TRACE,ALL" are equivalent, but "TRACE,ALL,A" selects only A.
        for (std::size_t i = first; i < tokens.size(); ++i)
            if (!tokens[i].empty() && tokens[i] != "ALL")
                strict.push_back(tokens[i]);
    }
};

const Selection& TheSelection() {
    static const Selection selection;
    return selection;
}

bool Holds(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

void PrintDetection(const char* name, const char* logName) {
    std::printf("HavrelImpact::%s detected on YKW %s\n", name, logName);
    // Flushed at once so that the line is not lost in the buffer if ABORT mode ends the process
    // next.
    std::fflush(stdout);
}

// Gives an empty holder for a null object, a failed query or a null result, so callers need only
// one test.
template <class T> QexUloSR<T> Query(IUnknown* object, const GUID& iid) {
    QexUloSR<T> held;
    void* found = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(iid, &found)) && found)
        held.Attach(static_cast<T*>(found));
    return held;
}

// Whether the process is connected to the test repository: asked of the provider manager once it can
// be reached, then held for the process. Guarded by its mutex.
class TstAnswer {
public:
    bool Connected() {
        std::lock_guard lock(_mutex);
        if (!_known)
            Ask();
        return _connected;
    }

private:
    void Ask() {
        const QexUloSR<QexIPLMCompConnectionService> service =
            QexPLMComponentServices::GetConnectionService();
        if (!service)
            return; // asked again on the next call
        // From here the answer is final: a missing manager or a failed listing below is held as
        // not connected and is not tried again.
        _known = true;
        const QexUloSR<QexIPLMProviderMgr> manager =
            Query<QexIPLMProviderMgr>(service.Get(), IID_QexIPLMProviderMgr);
        if (!manager)
            return;
        QexUloList<QexIPLMProviderDesc> providers;
        if (FAILED(manager->ListProviderDescs(QexPLMRepositoryName::Null, providers)))
            return;
        for (QexIPLMProviderDesc* provider : providers) {
            const QexUloSR<QexIPLMProviderConnection> connection =
                Query<QexIPLMProviderConnection>(provider, IID_QexIPLMProviderConnection);
            // Only S_OK counts as connected; S_FALSE, though a success code, skips the provider.
            if (!connection || connection->IsConnected() != S_OK)
                continue;
            QexPLMRepositoryName repository;
            if (SUCCEEDED(provider->GetRepositoryName(&repository)) && repository.str() == "TST") {
                _connected = true;
                return;
            }
        }
    }

    std::mutex _mutex;
    bool _known = false;
    bool _connected = false;
};

// The relation runs one way: type must equal other or derive from it. A base type tested against
// its own derived type does not match.
bool RelatedTo(QexPLMType* type, const QexPLMType* other) {
    return type->CheckEquality(other) == S_OK || type->InheritsFrom(other) == S_OK;
}

} // namespace

HavrelImpact::ControlMode HavrelImpact::StrictControl(const char* name) {
    const Selection& s = TheSelection();
    // An empty strict list applies the mode to every name; otherwise only listed names get it.
    // With TRACE and the list A, switch A gives TRACE and B gives NoControl.
    ControlMode result = s.strict.empty() ? s.mode : NoControl;
    if (Holds(s.strict, name))
        result = s.mode;
    // Tested last so that exclusion wins: a name in both lists is not controlled.
    if (Holds(s.noStrict, name))
        return NoControl;
    return result;
}

HRESULT HavrelImpact::ControlImpact(const char* name, HRESULT code, bool always) {
    // Such switches return their code without regard to the log name or the selection, and print
    // nothing.
    if (always)
        return code;
    const char* logName = LogName();
    // Without a log name the other switches have no effect, whatever HavrelStrictMode says.
    if (!logName)
        return S_OK;
    // TRACE reports but lets the caller go on with S_OK, ACTIVE returns the code silently, and
    // VERBOSE does both.
    switch (StrictControl(name)) {
    case TRACE:
        PrintDetection(name, logName);
        QexStackTrace().Print();
        return S_OK;
    case ACTIVE:
        return code;
    case VERBOSE:
        PrintDetection(name, logName);
        QexStackTrace().Print();
        return code;
    case ABORT:
        PrintDetection(name, logName);
        QexFatalErrorSimple("0");
    case NoControl:
        break;
    }
    return S_OK;
}

// The method's own name is turned into the text matched against the environment lists, so renaming
// a switch also changes what users must write there.
#define HAVREL_IMPACT_DEFINE_SWITCH(name, code, hard)                                                        \
    HRESULT HavrelImpact::name() {                                                                           \
        return ControlImpact(#name, code, hard);                                                             \
    }
HAVREL_IMPACT_SWITCHES(HAVREL_IMPACT_DEFINE_SWITCH)
#undef HAVREL_IMPACT_DEFINE_SWITCH

HRESULT HavrelImpact::CheckAttribute(QexPLMType* type, const QexString& name, bool& multi) {
    // Set first because only an attribute found through GetAttribute can make it true; the other
    // S_OK returns below leave it false.
    multi = false;
    if (!type || name.str().empty())
        return E_INVALIDARG;
    const QexUloKeyString key(name.str());
    QexPLMAttribute* attribute = nullptr;
    if (type->GetAttribute(0, key, attribute) == S_OK && attribute) {
        multi = attribute->IsMultiValuated() == S_OK;
        attribute->Release();
        return S_OK;
    }
    // A pointer may have been filled in although the call did not return S_OK, and its reference
    // must still be released.
    if (attribute)
        attribute->Release();
    QexIPLMBasicAttributes& tools = QexPLMxDicCstDefTB::GetToolsFactory();
    // Basic attributes are looked up separately, after the type's own attributes have given no
    // match.
    if (tools.IsAdditionalBasicAttribute(type, key) || tools.IsBasicAttribute(type, key))
        return S_OK;
    QexPLMType::PLMMetaType metaType = QexPLMType::UnknownMetaType;
    if (FAILED(type->GetMetaType(metaType)))
        return E_FAIL;
    const std::string typeName(type->GetTypeId().GetName());
    // A type with this name accepts any attribute name, unless it is an extension.
    if (metaType != QexPLMType::ExtensionType && typeName == QexPLMDicCstDef::s().sCacheInstance.str())
        return S_OK;
    // Tracing only adds a message; the error is returned either way.
    if (QexEktXmlTraces::IsActive()) {
        const std::string text =
            "HavrelImpact::CheckAttribute unknown attribute - attribute name: " + name.str() +
            " on type: " + typeName;
        QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
    }
    return E_INVALIDATTRIBUTE;
}

HRESULT HavrelImpact::TestRelatedTypes(QexPLMType* type, QexPLMType* other) {
    const bool otherIsExtension = other && other->IsExtension() == S_OK;
    // Runs before the null test on type, so a filter on an extension is noticed even when type is
    // null. The result is ignored and does not alter the answer.
    if (otherIsExtension)
        DetectFilterOnExtension();
    // A null type is left to the switch to judge, so this can return S_OK when the switch is not
    // in force.
    if (!type || !other)
        return ActiveIterativeIncompatibleType();
    if (!otherIsExtension)
        return RelatedTo(type, other) ? S_OK : E_INCOMPATIBLETYPES;
    QexUloList<QexPLMType> extended;
    if (FAILED(other->ListExtendedType(extended)))
        return E_INCOMPATIBLETYPES;
    for (QexPLMType* candidate : extended) {
        // The list never holds a null entry; one would be an inconsistency of the dictionary, reported
        // as a failed check rather than a stop.
        if (!QEX_CHECK(candidate))
            return E_UNEXPECTED;
        // One related extended type is enough; the rest of the list is not examined.
        if (RelatedTo(type, candidate))
            return S_OK;
    }
    return E_INCOMPATIBLETYPES;
}

HRESULT HavrelImpact::TestMultiOperator(bool multi, RelationalOperator::Op op) {
    // Multi-valued attributes go with these two operators and single-valued ones with all the
    // others. CONTAINS_ONEOF on a single-valued attribute is therefore a mismatch, as is any other
    // operator on a multi-valued one.
    const bool multiOperator =
        op == RelationalOperator::CONTAINS_ONEOF || op == RelationalOperator::NOT_CONTAINS_ONEOF;
    return multi == multiOperator ? S_OK : ActiveMismatchMultiOperator();
}

HRESULT HavrelImpact::TestSelectOnDerivedType(QexPLMQueryFilterEnum::QueryMode mode) {
    // Leaves before the connection is queried, so processes without a log name do not pay for it.
    if (!LogName())
        return S_OK;
    // Shared by all calls and threads; its mutex serialises the lookup.
    static TstAnswer answer;
    const bool tst = answer.Connected();
    if (mode == QexPLMQueryFilterEnum::BasicQuery)
        return tst ? DetectSelectOnDerivedTypeBasicTST() : DetectSelectOnDerivedTypeBasicQ4();
    return tst ? DetectSelectOnDerivedTypeOtherTST() : DetectSelectOnDerivedTypeOtherQ4();
}
