#include <havrel/QexPLMRWxZUQTB.h>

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
    // Shared by all the overrides, which leave their output arguments untouched.
    static HRESULT Missing() {
        QexAssertionFailed("GetPLMRWxZUQBuilderTools found", __FILE__, __LINE__);
        return E_FAIL;
    }
};

} // namespace

QexIPLMRWxZUQ& QexPLMRWxZUQTB::GetToolsFactory() {
    // Looked up until found, then kept (safe from any thread, see KeptOnceFound).
    static QexPLMxImplLibrary::KeptOnceFound<QexIPLMRWxZUQ> kept;
    static MissingTools missing;
    // Null has two causes: a failed lookup, which is repeated at the next call, and an entry that
    // gave null, which is kept.
    QexIPLMRWxZUQ* filled = kept.Get(kEntry, QexPLMxImplLibrary::Filled<QexIPLMRWxZUQ>);
    if (!QEX_CHECK(filled))
        return missing;
    return *filled;
}
