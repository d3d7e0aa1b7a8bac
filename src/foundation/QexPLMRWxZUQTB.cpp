#include <havrel/QexPLMRWxZUQTB.h>

#include <atomic>
#include <mutex>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <qex/QexCheck.h>

namespace {

constexpr const char kEntry[] = "GetPLMRWxZUQBuilderTools";

// What callers get while the tools are missing: they use the result without testing it.
class MissingTools : public QexIPLMRWxZUQ {
public:
    HRESULT GetSelectNames(QexPLMType*, const QexUnicodeString&, QexUnicodeString&, QexUnicodeString&,
                           QexUnicodeString&) override {
        return Missing();
    }
    HRESULT GetColumnSelectNames(const QexUloKeyString&, const QexUnicodeString&, int, int, QexUnicodeString&,
                                 QexUnicodeString&) override {
        return Missing();
    }
    HRESULT BuildWhereClause(const QexPLMFTFilterOnAttrNodeDesc&, QexUnicodeString&) override {
        return Missing();
    }
    HRESULT FillRowDefinition(QexA5::CsvRowDefinition&, const QexUloArray<QexPLMAttrDesc>&) override {
        return Missing();
    }
    HRESULT GetTypeKey(QexPLMType*, QexUloKeyString&) override { return Missing(); }

private:
    static HRESULT Missing() {
        QexAssertionFailed("GetPLMRWxZUQBuilderTools found", __FILE__, __LINE__);
        return E_FAIL;
    }
};

} // namespace

QexIPLMRWxZUQ& QexPLMRWxZUQTB::GetToolsFactory() {
    // The tools, once found; published with release so that a reader sees them whole. A lookup that
    // finds nothing is tried again at the next call.
    static std::atomic<QexIPLMRWxZUQ*> slot{nullptr};
    static std::mutex lookup;
    static MissingTools missing;
    if (QexIPLMRWxZUQ* tools = slot.load(std::memory_order_acquire))
        return *tools;
    std::lock_guard lock(lookup);
    if (QexIPLMRWxZUQ* tools = slot.load(std::memory_order_acquire))
        return *tools;
    void* filled = nullptr;
    if (void* entry = QexPLMxImplLibrary::Lookup(kEntry))
        reinterpret_cast<void (*)(void**)>(entry)(&filled);
    if (!QEX_CHECK(filled))
        return missing;
    QexIPLMRWxZUQ* tools = static_cast<QexIPLMRWxZUQ*>(filled);
    slot.store(tools, std::memory_order_release);
    return *tools;
}
