#include <havrel/QexPLMxDicCstDefTB.h>

#include <atomic>
#include <mutex>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

namespace {

constexpr const char kEntry[] = "CreateQexPLMxBasicAttributes";

// What callers get while the tools are missing: they use the result without testing it.
class MissingTools : public QexIPLMBasicAttributes {
public:
    bool IsBasicAttribute(QexPLMType*, const QexUloKeyString&) override {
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
    // The tools, once found; published with release so that a reader sees them whole. A lookup that
    // finds nothing is tried again at the next call.
    static std::atomic<QexIPLMBasicAttributes*> slot{nullptr};
    static std::mutex lookup;
    static MissingTools missing;
    if (QexIPLMBasicAttributes* tools = slot.load(std::memory_order_acquire))
        return *tools;
    std::lock_guard lock(lookup);
    if (QexIPLMBasicAttributes* tools = slot.load(std::memory_order_acquire))
        return *tools;
    QexIPLMBasicAttributes* tools = nullptr;
    if (void* entry = QexPLMxImplLibrary::Lookup(kEntry))
        tools = reinterpret_cast<QexIPLMBasicAttributes* (*)()>(entry)();
    if (!QEX_CHECK(tools))
        return missing;
    slot.store(tools, std::memory_order_release);
    return *tools;
}
