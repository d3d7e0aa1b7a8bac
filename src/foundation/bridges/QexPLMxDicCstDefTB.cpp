#include <havrel/QexPLMxDicCstDefTB.h>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

namespace {

constexpr const char kEntry[] = "CreateQexPLMxBasicAttributes";

// What callers get while the tools are missing: they use the result without testing it.
class MissingTools : public QexIPLMBasicAttributes {
public:
    bool IsBasicAttribute(QexPLMType*, const QexUloKeyString&) override {
        // The E_FAIL is dropped, as a bool cannot carry it; the call is made for its failed check.
        Missing();
        return false;
    }
    bool IsAdditionalBasicAttribute(QexPLMType*, const QexUloKeyString&) override {
        Missing();
        return false;
    }
    HRESULT GetBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind&, unsigned char&,
                                  unsigned char&, unsigned char&) override {
        return Missing();
    }
    HRESULT GetAdditionalBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind&, unsigned char&,
                                            unsigned char&, unsigned char&) override {
        return Missing();
    }

private:
    static HRESULT Missing() {
        QexAssertionFailed("CreateQexPLMxBasicAttributes found", __FILE__, __LINE__);
        return E_FAIL;
    }
};

} // namespace

QexIPLMBasicAttributes& QexPLMxDicCstDefTB::GetToolsFactory() {
    // Looked up until found, then kept (safe from any thread, see KeptOnceFound).
    static QexPLMxImplLibrary::KeptOnceFound<QexIPLMBasicAttributes> kept;
    static MissingTools missing;
    // This entry returns its object directly instead of filling a slot, so it needs its own call
    // in place of Filled. The cast must match the entry's real signature.
    QexIPLMBasicAttributes* tools = kept.Get(
        kEntry, [](void* entry) { return reinterpret_cast<QexIPLMBasicAttributes* (*)()>(entry)(); });
    if (!QEX_CHECK(tools))
        return missing;
    return *tools;
}
