// The query-language implementation library as the bridge tests load it by name: every entry the
// bridges look up, each giving small tools whose answers tell the test where they came from.
#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexIPLMNLVInputHelperFactoryRead.h>
#include <havrel/QexIPLMNLVInputHelperRead.h>
#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexIPLMVersioningNLVService.h>
#include <havrel/QexIPLMVersioningNLVServiceFactory.h>
#include <qex/QexCheck.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloKeyString.h>

#include <string>

// C linkage keeps the plain function name in the symbol table, where a search by text such as
// "CreateQexPLMxBasicAttributes" can find it. Default visibility exports the symbol even if the
// library is built with hidden symbols.
#define QEX_TEST_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Only GetSelectNames does work: it echoes the attribute into the select text and leaves its other
// two outputs untouched. The remaining methods answer E_NOTIMPL, so a test that strays into them
// sees a failure instead of an invented result.
class Tools : public QexIPLMRWxZUQ {
public:
    HRESULT GetSelectNames(QexPLMType*, const QexUnicodeString& iAttribute, QexUnicodeString& oSelect,
                           QexUnicodeString&, QexUnicodeString&) override {
        oSelect = iAttribute;
        return S_OK;
    }
    HRESULT GetColumnSelectNames(const QexUloKeyString&, const QexUnicodeString&, int, int, QexUnicodeString&,
                                 QexUnicodeString&) override {
        return E_NOTIMPL;
    }
    HRESULT BuildWhereClause(const QexPLMFTFilterOnAttrNodeDesc&, QexUnicodeString&) override {
        return E_NOTIMPL;
    }
    HRESULT FillRowDefinition(QexA5::CsvRowDefinition&, const QexUloArray<QexPLMAttrDesc>&) override {
        return E_NOTIMPL;
    }
    HRESULT GetTypeKey(QexPLMType*, QexUloKeyString&) override { return E_NOTIMPL; }
};

class BasicAttributes : public QexIPLMBasicAttributes {
public:
    bool IsBasicAttribute(QexPLMType*, const QexUloKeyString& iName) override {
        // A single known name is enough to tell these tools from the bridge's fallback, which
        // answers false for "physicalid" as well; "title" gives false here.
        return iName == QexUloKeyString("physicalid");
    }
    bool IsAdditionalBasicAttribute(QexPLMType*, const QexUloKeyString&) override { return false; }
    HRESULT GetBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind&, unsigned char&,
                                  unsigned char&, unsigned char&) override {
        return E_NOTIMPL;
    }
    HRESULT GetAdditionalBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind&, unsigned char&,
                                            unsigned char&, unsigned char&) override {
        return E_NOTIMPL;
    }
};

// A read builder that only tells how it was made, in its body's member "origin".
class ReadHelper : public QexIPLMNLVInputHelperRead {
public:
    // The text is taken by value and moved into the member, so the helper owns its origin and does
    // not depend on the caller's string.
    explicit ReadHelper(std::string origin) : _origin(std::move(origin)) {}
    HRESULT AddType(const QexPLMTypeH&) override { return E_NOTIMPL; }
    HRESULT AddName(const QexUnicodeString&) override { return E_NOTIMPL; }
    HRESULT AddPolicy(const QexUnicodeString&) override { return E_NOTIMPL; }
    HRESULT AddPath(const QexUnicodeString&) override { return E_NOTIMPL; }
    HRESULT AddSelect(const QexUloOrderedSet<QexUloKeyString>&) override { return E_NOTIMPL; }
    HRESULT AddSetId(const QexUloOrderedSet<QexPLMAsyncId>&) override { return E_NOTIMPL; }
    HRESULT AddId(const QexPLMAsyncId&) override { return E_NOTIMPL; }
    // Hands on the result of PutString, so a body that could not take the member is seen by the
    // caller as a failure.
    HRESULT GetJson(QexUloJsonObject& oBody) const override { return oBody.PutString("origin", _origin); }
    const QexUloOrderedSet<QexPLMAsyncId>& GetAsyncIdSetR() const override {
        // The method returns a reference and has no error code to give. This helper has no set to
        // refer to, so the call must not return.
        QexFatalError("the test library's read builder holds no identifiers", __FILE__, __LINE__);
    }
    HRESULT Build() override { return E_NOTIMPL; }
    HRESULT AddOptions(const QexPLMNLVPropertiesRead&) override { return E_NOTIMPL; }

private:
    const std::string _origin;
};

// Both methods allocate a new helper that the caller has to delete. The origin text differs
// between them, which shows the test which form of the bridge was called.
class ReadFactory : public QexIPLMNLVInputHelperFactoryRead {
public:
    // The helper passed in is not read, so null is accepted and the result says "copy" whatever
    // the source was.
    QexIPLMNLVInputHelperRead* CopyHelper(QexIPLMNLVInputHelperRead*) override {
        return new ReadHelper("copy");
    }
    QexIPLMNLVInputHelperRead* CreateHelper(const QexUloKeyString& iRequestKey) override {
        // The key becomes part of the origin: "history" gives "made for history", which shows that
        // the bridge passed the key through.
        return new ReadHelper(std::string("made for ") + iRequestKey.ConvertToChar());
    }
};

// A service whose graph reads answer where they came from.
class Service : public QexIPLMVersioningNLVService {
public:
    // The request is ignored. An answer with the member "origin" is what proves that the call
    // arrived here.
    HRESULT ReadGraph(const QexUloJsonObject&, QexUloJsonObject& oAnswer) override {
        return oAnswer.PutString("origin", "test library");
    }
    HRESULT ReadVersions(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
    HRESULT ReadIntents(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
    HRESULT WriteVersion(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
    HRESULT WriteIntent(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
    HRESULT WriteBranch(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
    HRESULT DeleteVersion(const QexUloJsonObject&, QexUloJsonObject&) override { return E_NOTIMPL; }
};

class ServiceFactory : public QexIPLMVersioningNLVServiceFactory {
public:
    // A new service for each call, because the caller deletes what it gets; a shared object would
    // be deleted twice.
    QexIPLMVersioningNLVService* GetService() override { return new Service; }
};

} // namespace

// The tools objects live for the process, as the bridges expect.
QEX_TEST_ENTRY void GetPLMRWxZUQBuilderTools(void** oSlot) {
    // Created at the first call and then the same object each time, so the pointer in the slot
    // stays valid after the entry returns. The conversion to the interface comes before the one to
    // void*, as the reader of the slot casts back to the interface.
    static Tools tools;
    *oSlot = static_cast<QexIPLMRWxZUQ*>(&tools);
}

// This entry returns its pointer directly instead of filling a slot, so its signature differs from
// the other entries. A lookup by name does not check signatures: the caller must cast to exactly
// this one.
QEX_TEST_ENTRY QexIPLMBasicAttributes* CreateQexPLMxBasicAttributes() {
    static BasicAttributes tools;
    return &tools;
}

QEX_TEST_ENTRY void GetPLMxNLVInputHelperBuilderToolsRead(void** oSlot) {
    static ReadFactory factory;
    *oSlot = static_cast<QexIPLMNLVInputHelperFactoryRead*>(&factory);
}

// The slot receives the factory, not a service, so one lookup is enough for as many services as
// the bridge is asked for.
QEX_TEST_ENTRY void GetPLMVersioningNLVServiceBuilderToolsWrite(void** oSlot) {
    static ServiceFactory factory;
    *oSlot = static_cast<QexIPLMVersioningNLVServiceFactory*>(&factory);
}
