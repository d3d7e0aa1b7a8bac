#include <qex/QexVVSUrlExposedServices.h>

#include <atomic>
#include <string>

#include <qex/QexSysURLEncode.h>

namespace {
std::atomic<QexVVSUrlExposedServices::UrlPolicy> g_policy{nullptr}; // read from any thread
} // namespace

void QexVVSUrlExposedServices::SetUrlPolicy(UrlPolicy policy) {
    g_policy.store(policy, std::memory_order_release);
}

HRESULT QexVVSUrlExposedServices::CreateFCSUrlFromData(const QexVVSFCSUrlData& data, QexVVSUrl& url) {
    if (const UrlPolicy policy = g_policy.load(std::memory_order_acquire))
        if (const HRESULT refused = policy(); refused != S_OK)
            return refused;
    if (data.Repository.IsEmpty() || data.PhysicalId.IsEmpty() || data.FileName.IsEmpty() ||
        data.StreamDescriptor.IsEmpty())
        return E_INVALIDARG;
    const std::string text =
        "fcs://" + QexSysURLEncode(data.Repository.str()) + "/" + QexSysURLEncode(data.PhysicalId.str()) +
        "?logicalid=" + QexSysURLEncode(data.LogicalId.str()) +
        "&majorid=" + QexSysURLEncode(data.MajorId.str()) + "&type=" + QexSysURLEncode(data.Type.str()) +
        "&filename=" + QexSysURLEncode(data.FileName.str()) +
        "&sd=" + QexSysURLEncode(data.StreamDescriptor.str());
    url = QexVVSUrl(QexUnicodeString(text));
    return S_OK;
}
