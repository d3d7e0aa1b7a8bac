#pragma once
// What is known of one replicated stream: its mark stamp, file identifier, URL and late type. Two records
// are equal when their URLs are.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexVVSUrl.h>

class HAVREL_API QexPLMReplicationStreamInfo {
public:
    QexPLMReplicationStreamInfo(const QexString& fileId, const QexVVSUrl& url,
                                const QexUnicodeString& lateType, int markStamp);
    QexPLMReplicationStreamInfo(const QexPLMReplicationStreamInfo& other) = default;
    QexPLMReplicationStreamInfo& operator=(const QexPLMReplicationStreamInfo& other) = default;
    virtual ~QexPLMReplicationStreamInfo();

    bool operator==(const QexPLMReplicationStreamInfo& other) const { return _url == other._url; }
    bool operator!=(const QexPLMReplicationStreamInfo& other) const { return !(*this == other); }

    HRESULT GetFileId(QexString& fileId) const;
    HRESULT GetUrl(QexVVSUrl& url) const;
    HRESULT GetTypeLate(QexUnicodeString& lateType) const;
    HRESULT GetMarkStamp(int& markStamp) const;
    // "QexPLMReplicationStreamInfo(url='...',fileId='...',typeLate='...',markStamp=N)"
    QexUnicodeString ToUnicodeString() const;

private:
    int _markStamp;
    QexString _fileId;
    QexVVSUrl _url;
    QexUnicodeString _typeLate;
};
