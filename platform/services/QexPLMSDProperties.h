#pragma once
// The properties of one document stream of a PLM object, held as one key-value block under the keys of
// sd_keys(). Copies copy the block; the reference count stays each object's own.
//
// Values: texts are strings; stamps are strings or integers; the large-file statement is a boolean,
// absent when not stated; the size a 64-bit integer; the URL a string. Text reads give integers in
// decimal, so that descriptors built with integer stamps read like those built with texts; the flag of
// GetPropertyAsString selects nothing (both values read the same text).
#include <cstdint>
#include <utility>

#include <qex/QexBaseUnknown.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUnicodeString.h>

class QexPLMSDProperties : public QexBaseUnknown {
public:
    QexPLMSDProperties() = default;
    explicit QexPLMSDProperties(const QexUloKeyValueBlock& block) : _block(block) {}
    // Takes the block over.
    explicit QexPLMSDProperties(QexUloKeyValueBlock&& block) : _block(std::move(block)) {}
    QexPLMSDProperties(const QexPLMSDProperties& other) : QexBaseUnknown(), _block(other._block) {}
    QexPLMSDProperties& operator=(const QexPLMSDProperties& other);
    ~QexPLMSDProperties() override;

    // E_FAIL, out untouched, when the property is absent.
    HRESULT GetProperty(const QexUloKeyString& key, QexUloAny& out) const;
    // A string as it is, an integer in decimal; E_FAIL when absent or of another kind.
    HRESULT GetPropertyAsString(const QexUloKeyString& key, int flag, QexUnicodeString& out) const;
    // An integer, or a string holding a whole decimal integer; E_FAIL otherwise or out of range.
    HRESULT GetPropertyAsInt(const QexUloKeyString& key, int& out) const;
    HRESULT GetPropertyAsInt64(const QexUloKeyString& key, std::int64_t& out) const;
    HRESULT SetProperty(const QexUloKeyString& key, const QexUloAny& value);
    // A copy of the block.
    QexUloKeyValueBlock GetBlock() const { return _block; }
    HRESULT SetBlock(const QexUloKeyValueBlock& block);
    // E_FAIL, out untouched, without a URL.
    HRESULT GetUrl(QexUnicodeString& out) const;
    HRESULT SetUrl(const QexUnicodeString& url);

    // The properties as the file server's descriptor text: "Key=value" pairs joined by "&", in block
    // order, names and values percent-encoded; the URL only when withUrl. E_FAIL without a format.
    HRESULT MarshalSD(bool withUrl, QexString& out) const;
    // The name under which the file server keeps this stream of the object: the physical identifier, "_"
    // and the role when one is set, "." and the format. E_INVALIDARG for an empty identifier, E_FAIL
    // without a format.
    HRESULT GetFCSFileName(const QexUnicodeString& physicalId, QexUnicodeString& out) const;

    // By address, as the base object's identity.
    virtual std::uint32_t Hash() const;
    virtual int Cmp(const QexPLMSDProperties* other) const;

    // The format key of a format number: its decimal text.
    static QexUloKeyString BuildFormat(int format);
    // A block of the given properties. Texts are stored even when empty; an unset stamp is left out;
    // largeFile -1 leaves the statement out, 0 states false, any other value true. E_INVALIDARG, block
    // untouched, for an empty format key.
    static HRESULT BuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                                const QexUnicodeString& persistencyName, const QexUnicodeString& lateType,
                                const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                const QexUloAny& synchro, int largeFile, QexUloKeyValueBlock& block);
    static HRESULT BuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                                const QexUnicodeString& persistencyName, const QexUnicodeString& lateType,
                                const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                const QexUloAny& synchro, int largeFile, std::int64_t size,
                                QexUloKeyValueBlock& block);
    // The whole text as a decimal integer (an optional "-"), in range; E_FAIL, out untouched, otherwise.
    static HRESULT ToInt(const QexUnicodeString& text, int& out);

private:
    QexUloKeyValueBlock _block;
};
