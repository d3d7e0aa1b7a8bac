/*
 * Collects resolutions in two sets and writes each set as a JSON array under its own name. The
 * overloads taking texts build a resolution and pass it to the overload taking an object, so the
 * status check and the notification sit in one place. Each addition ends in _NotifyObersvers,
 * which empties the maps of QexPLMZUvadoFromToService for the whole process, so identifiers
 * entered there before an addition must be entered again after it.
 */
#include <havrel/QexPLMResolutionKey.h>

#include <havrel/QexPLMZUvadoCst.h>
#include <havrel/QexPLMZUvadoFromToService.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

// Replaces both sets but, unlike an addition, does not notify.
QexPLMResolutionKey& QexPLMResolutionKey::operator=(const QexPLMResolutionKey& other) {
    if (this != &other) {
        _extension = other._extension;
        _intension = other._intension;
    }
    return *this;
}

QexPLMResolutionKey::~QexPLMResolutionKey() {
    _extension.RemoveAll();
    _intension.RemoveAll();
}

HRESULT QexPLMResolutionKey::AddExtensionCommitReference(const QexPLMExtensionResolution& resolution) {
    _extension.Insert(resolution);
    _NotifyObersvers();
    return S_OK;
}

HRESULT QexPLMResolutionKey::AddExtensionCommitReference(const QexUnicodeString& iterationRef,
                                                         const QexUnicodeString& branchId,
                                                         const QexUnicodeString& repositoryId) {
    return AddExtensionCommitReference(QexPLMExtensionResolution(iterationRef, branchId, repositoryId));
}

HRESULT QexPLMResolutionKey::AddIntensionSubKey(const QexPLMIntensionResolution& resolution) {
    const HRESULT status = resolution.GetStatus();
    // A failing resolution stays out of the set, yet the notification below still runs: a system
    // tag with an empty branch returns E_FAIL, leaves _intension as it was and empties the from/to
    // maps.
    if (SUCCEEDED(status))
        _intension.Insert(resolution);
    _NotifyObersvers();
    return status;
}

HRESULT QexPLMResolutionKey::AddIntensionSubKey(QexPLMResolutionKeyNameSpace::tagType type,
                                                const QexUnicodeString& tagValue,
                                                const QexUnicodeString& branchName) {
    return AddIntensionSubKey(QexPLMIntensionResolution(type, tagValue, branchName));
}

HRESULT QexPLMResolutionKey::GetExtension(ExtensionSet& out) const {
    out = _extension;
    return S_OK;
}

HRESULT QexPLMResolutionKey::GetIntension(IntensionSet& out) const {
    out = _intension;
    return S_OK;
}

HRESULT QexPLMResolutionKey::GetExtensionKeyAsJson(QexUloJsonObject& target) const {
    if (!target.IsEmpty())
        return E_INVALIDARG;
    // Filled completely before target is touched, so an early return leaves target empty.
    QexUloJsonArray array;
    for (const QexPLMExtensionResolution& resolution : _extension) {
        // A new object for each pass, because GetAsJson refuses one that already has members.
        QexUloJsonObject item;
        if (const HRESULT hr = resolution.GetAsJson(item); FAILED(hr))
            return hr;
        array.AppendObject(item);
    }
    return target.PutArray(QexPLMZUvadoCst::s().ResolutionExtension, array);
}

HRESULT QexPLMResolutionKey::GetIntensionKeyAsJson(QexUloJsonObject& target) const {
    if (!target.IsEmpty())
        return E_INVALIDARG;
    QexUloJsonArray array;
    for (const QexPLMIntensionResolution& resolution : _intension) {
        QexUnicodeString text;
        if (const HRESULT hr = resolution.GetAsString(text); FAILED(hr))
            return hr;
        array.AppendString(text);
    }
    // With no resolutions the array is still put, empty, under its name.
    return target.PutArray(QexPLMZUvadoCst::s().ResolutionIntension, array);
}

HRESULT QexPLMResolutionKey::AddObserver(QexPLMObserver*) {
    return E_NOTIMPL;
}

HRESULT QexPLMResolutionKey::DeleteObserver(QexPLMObserver*) {
    return E_NOTIMPL;
}

// With no observers kept, the one party to tell is called directly. Its result can be dropped
// because Refresh returns S_OK in every case.
HRESULT QexPLMResolutionKey::_NotifyObersvers() {
    QexPLMZUvadoFromToService::s().Refresh();
    return S_OK;
}
