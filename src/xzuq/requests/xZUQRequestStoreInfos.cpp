/*
 * Builds the nested any-value that describes file transfers: each AddData call makes one map for a
 * store, with an inner list of file maps, and appends it to the caller's list. A second call for
 * the same store adds a second map and merges nothing. The store's map is appended last, so an
 * error while the inner list is filled returns before the caller's list is touched.
 */
#include <havrel/xZUQRequestStoreInfos.h>

namespace xZUQRequest {

namespace {

QexUloAny Text(const QexUnicodeString& text) {
    QexUloAny value;
    value.SetString(text);
    return value;
}

QexUloAny EmptyList() {
    return QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Unset, true);
}

} // namespace

HRESULT StoreInfos::AddData(QexUloAny& list, const QexUnicodeString& store,
                            const QexUnicodeString& locationOverride,
                            const QexUloArray<FileInfo>& fileInfos) {
    // Starts as a list value, so the entry has its "fileinfo" key even when no file is given.
    QexUloAny infos = EmptyList();
    for (const FileInfo& info : fileInfos) {
        QexUloAny item;
        item.SetMapItem(QexUloKeyString("fileurl"), Text(info.FileUrl));
        item.SetMapItem(QexUloKeyString("correlationid"), Text(info.CorrelationId));
        item.SetMapItem(QexUloKeyString("format"), Text(info.Format));
        item.SetMapItem(QexUloKeyString("filename"), Text(info.FileName));
        if (const HRESULT hr = infos.Append(item); FAILED(hr))
            return hr;
    }
    QexUloAny entry;
    entry.SetMapItem(QexUloKeyString("store"), Text(store));
    entry.SetMapItem(QexUloKeyString("locationoverride"), Text(locationOverride));
    entry.SetMapItem(QexUloKeyString("fileinfo"), infos);
    return list.Append(entry);
}

HRESULT StoreInfos::AddData(QexUloAny& list, const QexUnicodeString& store,
                            const QexUloArray<BOProxy>& boProxies) {
    QexUloAny proxies = EmptyList();
    for (const BOProxy& proxy : boProxies) {
        QexUloAny item;
        item.SetMapItem(QexUloKeyString("physicalid"), Text(proxy.PhysicalId));
        item.SetMapItem(QexUloKeyString("format"), Text(proxy.Format));
        item.SetMapItem(QexUloKeyString("filename"), Text(proxy.FileName));
        // The path goes with the correlation id: a proxy without the id is sent without its path
        // too, even when the path is filled.
        if (!proxy.CorrelationId.IsEmpty()) {
            item.SetMapItem(QexUloKeyString("correlationid"), Text(proxy.CorrelationId));
            item.SetMapItem(QexUloKeyString("path"), Text(proxy.Path));
        }
        if (const HRESULT hr = proxies.Append(item); FAILED(hr))
            return hr;
    }
    QexUloAny entry;
    entry.SetMapItem(QexUloKeyString("store"), Text(store));
    entry.SetMapItem(QexUloKeyString("bops"), proxies);
    return list.Append(entry);
}

} // namespace xZUQRequest
