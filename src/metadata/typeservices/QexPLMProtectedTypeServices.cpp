/*
 * Turns three texts into a type name: a handle is built from them, probed for a real type, and
 * only then described. When the full identifier finds nothing, a second probe leaves out the first
 * text.
 */
#include <havrel/QexPLMProtectedTypeServices.h>

#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexPLMTypeH.h>

#include <havrel/QexPLMType.h>

namespace {

bool Resolves(const QexPLMTypeH& handle) {
    QexPLMType* type = handle.GivePLMType();
    // GivePLMType hands over a reference, so the probe has to release it again.
    if (!type)
        return false;
    type->Release();
    return true;
}

} // namespace

HRESULT QexPLMProtectedTypeServices::FindTypeNameFromTriplette(const QexString& first,
                                                               const QexString& second,
                                                               const QexString& third, QexString& oName) {
    if (third.str().empty() || second.str().empty())
        return E_INVALIDARG;
    // The identifier takes the texts in reverse order: third, second, first.
    QexPLMTypeH handle(QexPLMTypeId(third.str(), second.str(), first.str()));
    HRESULT hr = S_OK;
    if (!Resolves(handle)) {
        // With an empty first text the retry would build the same identifier again, so the failure
        // is final.
        if (first.str().empty())
            return E_FAIL;
        handle = QexPLMTypeH(QexPLMTypeId(third.str(), second.str(), ""));
        if (!Resolves(handle))
            return E_FAIL;
        hr = S_FALSE;
    }
    QexUnicodeString name;
    QexPLMTypeDescriptor(handle).GetTypeName(name);
    oName = QexString(name.str());
    return hr;
}
