#pragma once
// The store information of file-transfer instructions: a list any-value of maps, one per store.
#include <havrel/HavrelApi.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

namespace xZUQRequest {

struct FileInfo {
    QexUnicodeString Format, FileName, CorrelationId, FileUrl;
};

struct BOProxy {
    QexUnicodeString Format, FileName, CorrelationId, PhysicalId, Path;
};

class HAVREL_API StoreInfos {
public:
    // Appends {"store", "locationoverride", "fileinfo": [{"fileurl", "correlationid", "format",
    // "filename"} ...]} to list.
    static HRESULT AddData(QexUloAny& list, const QexUnicodeString& store,
                           const QexUnicodeString& locationOverride, const QexUloArray<FileInfo>& fileInfos);
    // Appends {"store", "bops": [{"physicalid", "format", "filename"[, "correlationid", "path"]} ...]} to
    // list; the last two only for a proxy with a correlation id.
    static HRESULT AddData(QexUloAny& list, const QexUnicodeString& store,
                           const QexUloArray<BOProxy>& boProxies);
};

} // namespace xZUQRequest
