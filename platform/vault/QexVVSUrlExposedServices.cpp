/*
 * Builds file-server URLs from stream data, behind a process-wide call count and refusal code that
 * the test hooks read and set. CreateFCSUrlFromData counts the call, then gives the refusal, then
 * checks the data, and only then builds the text.
 */
#include <qex/QexVVSUrlExposedServices.h>

#include <atomic>
#include <string>

#include <qex/QexSysURLEncode.h>
#include <qex/QexVVSTesting.h>

namespace {

// What the test hooks set: atomics, read from any thread.
struct UrlState {
    std::atomic<int> calls{0};
    std::atomic<HRESULT> refusal{S_OK}; // S_OK: URLs are made
};

UrlState& State() {
    static UrlState state;
    return state;
}

} // namespace

void QexVVSTesting::RefuseFCSUrls(HRESULT result) {
    State().refusal.store(result);
}

int QexVVSTesting::FCSUrlCalls() {
    return State().calls.load();
}

void QexVVSTesting::ResetFCSUrls() {
    State().refusal.store(S_OK);
    State().calls.store(0);
}

HRESULT QexVVSUrlExposedServices::CreateFCSUrlFromData(const QexVVSFCSUrlData& data, QexVVSUrl& url) {
    UrlState& state = State();
    // Counted before any check, so refused and invalid calls count too.
    state.calls.fetch_add(1);
    if (const HRESULT refused = state.refusal.load(); refused != S_OK)
        return refused;
    // LogicalId, MajorId and Type may be empty: their query keys still appear in the URL.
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
