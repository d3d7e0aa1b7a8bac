#pragma once
// What one document stream of a PLM object is: its format, role, late type, persistency, watermark and
// synchro stamps, large-file statement and size, over the platform's stream-descriptor properties.
// Adds no data of its own.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMSDProperties.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexWUloBinaryStream.h>

class HAVREL_API QexPLMStreamDescriptor : public QexPLMSDProperties {
public:
    QexPLMStreamDescriptor() = default;
    QexPLMStreamDescriptor(const QexPLMStreamDescriptor& other);
    explicit QexPLMStreamDescriptor(const QexPLMSDProperties& properties);
    explicit QexPLMStreamDescriptor(const QexUloKeyValueBlock& block);
    // Takes the block over.
    explicit QexPLMStreamDescriptor(QexUloKeyValueBlock&& block);
    // Stamps given as texts; large file not stated, no size.
    QexPLMStreamDescriptor(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                           const QexUnicodeString& watermark, const QexUnicodeString& synchro,
                           const QexUnicodeString& persistencyType, const QexUnicodeString& persistencyName);
    QexPLMStreamDescriptor(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                           const QexUnicodeString& watermark, const QexUnicodeString& synchro,
                           const QexUnicodeString& persistencyType, const QexUnicodeString& persistencyName,
                           unsigned char largeFile);
    QexPLMStreamDescriptor(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                           const QexUnicodeString& watermark, const QexUnicodeString& synchro,
                           const QexUnicodeString& persistencyType, const QexUnicodeString& persistencyName,
                           unsigned char largeFile, long long size);
    // An integer watermark and no synchro stamp; persistency texts empty unless given.
    QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType, int watermark);
    QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType, int watermark,
                           QexUnicodeString persistencyType);
    QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType, int watermark,
                           QexUnicodeString persistencyType, QexUnicodeString persistencyName);
    ~QexPLMStreamDescriptor() override;

    QexPLMStreamDescriptor& operator=(const QexPLMStreamDescriptor& other);

    HRESULT GetFormat(QexUnicodeString& format) const;
    // E_INVALIDARG for a null pointer.
    HRESULT GetFormat(int* format) const;
    // The pointer forms refuse a null pointer with E_INVALIDARG.
    HRESULT GetRole(QexUnicodeString* role) const;
    HRESULT GetTypeLate(QexUnicodeString* lateType) const;
    HRESULT GetPersistancyType(QexUnicodeString& type) const;
    HRESULT GetPersistancyName(QexUnicodeString& name) const;
    // E_INVALIDARG for a null pointer; E_FAIL when the text is not a whole decimal integer.
    HRESULT GetWaterMarkStamp(int* stamp) const;
    // The texts, empty when absent.
    void GetWaterMarkStamp(QexUnicodeString& stamp) const;
    void GetSynchroStamp(QexUnicodeString& stamp) const;
    // E_FAIL, value 0, when the statement is absent.
    HRESULT IsLargeFile(unsigned char& largeFile) const;
    // 1 when the large-file statement is made at all.
    HRESULT IsLargeFileManaged(unsigned char& managed) const;
    HRESULT GetSize(long long& size) const;
    HRESULT SetSize(long long size);
    HRESULT OverrideLateType(QexUnicodeString& lateType);

    // 1 when the formats and roles are equal. Logged on every call: callers mean isEquivalent.
    int operator==(const QexPLMStreamDescriptor& other) const;
    // S_OK when formats and roles are equal and the persistency names and late types are loosely equal
    // (an absent value and an empty text count as equal), else S_FALSE.
    HRESULT isEquivalent(const QexPLMStreamDescriptor& other) const;

    // The descriptor's binary record; E_FAIL, nothing written, when a property cannot be read or is bad.
    static HRESULT Stream(const QexPLMStreamDescriptor& descriptor, QexWUloBinaryStream& stream);
    // A new descriptor (one reference for the caller) read from the record. E_FAIL when out is not null
    // on entry, and for a record that is truncated, of a later version or with a field count outside 7..8;
    // out stays as it was on every failure.
    static HRESULT Unstream(QexWUloBinaryStream& stream, QexPLMStreamDescriptor*& out);

private:
    void _install(int format, const QexUnicodeString& role, const QexUnicodeString& persistencyName,
                  const QexUnicodeString& lateType, const QexUnicodeString& persistencyType,
                  const QexUloAny& watermark, const QexUloAny& synchro, int largeFile,
                  const long long* size = nullptr);
};
