/*
 * Keeps headers in a map from name to a list, so a name may occur several times. Both AddHeader
 * forms pass through one line-break check, and the queries return copies that callers may change
 * freely.
 */
#include <havrel/QexUloHttpMessage.h>

#include <algorithm>

HRESULT QexUloHttpMessage::AddHeader(const QexUloHttpHeader& iHeader) {
    if (!iHeader.IsSafe())
        return E_INVALIDARG;
    // Creates the list on the first header of a name; equal headers are kept as duplicates.
    _headers[iHeader.GetName()].push_back(iHeader);
    return S_OK;
}

HRESULT QexUloHttpMessage::AddHeader(const QexUloKeyString& iName, const QexUnicodeString& iValue) {
    return AddHeader(QexUloHttpHeader(iName, iValue));
}

bool QexUloHttpMessage::ContainsHeader(const QexUloKeyString& iName) const {
    const auto it = _headers.find(iName);
    return it != _headers.end() && !it->second.empty();
}

std::vector<QexUloHttpHeader> QexUloHttpMessage::GetHeaders(const QexUloKeyString& iName) const {
    const auto it = _headers.find(iName);
    return it == _headers.end() ? std::vector<QexUloHttpHeader>() : it->second;
}

std::vector<QexUloHttpHeader> QexUloHttpMessage::GetAllHeaders() const {
    std::vector<QexUloHttpHeader> all;
    for (const auto& [name, headers] : _headers)
        all.insert(all.end(), headers.begin(), headers.end());
    return all;
}

void QexUloHttpMessage::RemoveHeader(const QexUloHttpHeader& iHeader) {
    const auto it = _headers.find(iHeader.GetName());
    if (it == _headers.end())
        return;
    auto& headers = it->second;
    // Equality covers name and value, and just one match goes, so a duplicate stays.
    if (const auto found = std::find(headers.begin(), headers.end(), iHeader); found != headers.end())
        headers.erase(found);
    // Drops the name with its last header, so no empty list lingers in the map.
    if (headers.empty())
        _headers.erase(it);
}

void QexUloHttpMessage::RemoveHeaders(const QexUloKeyString& iName) {
    _headers.erase(iName);
}

void QexUloHttpMessage::RemoveAllHeaders() {
    _headers.clear();
}
