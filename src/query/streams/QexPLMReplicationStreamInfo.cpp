/*
 * Keeps the four values given at construction and hands each one out by assigning it to the
 * caller's variable, with S_OK every time; there are no setters, so only assigning a whole record
 * changes one.
 */
#include <havrel/QexPLMReplicationStreamInfo.h>

#include <string>

// The initializers follow the order in which the fields are declared, mark stamp first, and not
// the order of the parameters.
QexPLMReplicationStreamInfo::QexPLMReplicationStreamInfo(const QexString& fileId, const QexVVSUrl& url,
                                                         const QexUnicodeString& lateType, int markStamp)
    : _markStamp(markStamp), _fileId(fileId), _url(url), _typeLate(lateType) {}

QexPLMReplicationStreamInfo::~QexPLMReplicationStreamInfo() = default;

HRESULT QexPLMReplicationStreamInfo::GetFileId(QexString& fileId) const {
    fileId = _fileId;
    return S_OK;
}

HRESULT QexPLMReplicationStreamInfo::GetUrl(QexVVSUrl& url) const {
    url = _url;
    return S_OK;
}

HRESULT QexPLMReplicationStreamInfo::GetTypeLate(QexUnicodeString& lateType) const {
    lateType = _typeLate;
    return S_OK;
}

HRESULT QexPLMReplicationStreamInfo::GetMarkStamp(int& markStamp) const {
    markStamp = _markStamp;
    return S_OK;
}

// Values are not escaped: an apostrophe inside a URL or late type appears as it is.
QexUnicodeString QexPLMReplicationStreamInfo::ToUnicodeString() const {
    // Texts are placed as they are: no caller text is ever taken as a format.
    return QexUnicodeString("QexPLMReplicationStreamInfo(url='" + _url.ToUnicodeString().str() +
                            "',fileId='" + _fileId.str() + "',typeLate='" + _typeLate.str() +
                            "',markStamp=" + std::to_string(_markStamp) + ")");
}
