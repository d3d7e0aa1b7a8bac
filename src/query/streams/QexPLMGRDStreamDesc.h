#pragma once
// The descriptor of a stream kept in a GRD repository: a stream descriptor carrying the stream's URL as
// its properties' URL. Meta class "QexPLMGRDStreamDesc", base QexBaseUnknown, late type "0".
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMStreamDescriptor.h>

class QexMetaClass;

class HAVREL_API QexPLMGRDStreamDesc : public QexPLMStreamDescriptor {
public:
    // No properties.
    QexPLMGRDStreamDesc() = default;
    QexPLMGRDStreamDesc(const QexPLMGRDStreamDesc& other);
    QexPLMGRDStreamDesc(const QexUloKeyValueBlock& block, const QexUnicodeString& url);
    QexPLMGRDStreamDesc(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                        const QexUnicodeString& watermark, const QexUnicodeString& synchro,
                        const QexUnicodeString& persistencyType, const QexUnicodeString& persistencyName,
                        const QexUnicodeString& url);
    QexPLMGRDStreamDesc(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                        const QexUnicodeString& watermark, const QexUnicodeString& synchro,
                        const QexUnicodeString& persistencyType, const QexUnicodeString& persistencyName,
                        unsigned char largeFile, const QexUnicodeString& url);
    QexPLMGRDStreamDesc(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                        int watermark, const QexUnicodeString& persistencyType,
                        const QexUnicodeString& persistencyName, const QexUnicodeString& url);
    QexPLMGRDStreamDesc(int format, const QexUnicodeString& role, const QexUnicodeString& lateType,
                        int watermark, const QexUnicodeString& persistencyType, const QexUnicodeString& url);
    // A copy of the descriptor (no properties for a null one), with the URL.
    QexPLMGRDStreamDesc(const QexPLMStreamDescriptor* descriptor, const QexUnicodeString& url);
    ~QexPLMGRDStreamDesc() override;

    QexPLMGRDStreamDesc& operator=(const QexPLMGRDStreamDesc& other);

    static QexMetaClass* MetaObject();
    static const GUID& ClassId();
    static const char* ClassName();
    QexMetaClass* GetMetaObject() const override;
};
