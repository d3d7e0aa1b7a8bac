#pragma once
// A stream descriptor paired with the PLM identifier of its object and the stream's vault URL. Meta
// class "QexPLMSDId", base QexBaseUnknown, late type "QexNULL".
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMStreamDescriptor.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexPLMID.h>
#include <qex/QexVVSUrl.h>

class QexMetaClass;

class HAVREL_API QexPLMSDId : public QexBaseUnknown {
public:
    // The vault URL starts empty.
    QexPLMSDId(const QexPLMStreamDescriptor& descriptor, const QexPLMID& plmId);
    QexPLMSDId(const QexPLMSDId& other);
    QexPLMSDId& operator=(const QexPLMSDId& other);
    ~QexPLMSDId() override;

    // False for the same object; else true when the descriptors differ (operator==), the identifiers
    // differ or the URLs differ.
    bool operator!=(const QexPLMSDId& other) const;

    // Pointers to the held fields, valid while this object lives; S_OK.
    HRESULT GetStreamDescriptor(QexPLMStreamDescriptor*& descriptor);
    HRESULT GetPLMId(QexPLMID*& plmId);
    HRESULT GetVVSUrl(QexVVSUrl*& url);
    // E_INVALIDARG for a null URL; else a copy is kept.
    HRESULT SetVVSUrl(QexVVSUrl* url);

    static QexMetaClass* MetaObject();
    static const GUID& ClassId();
    static const char* ClassName();
    QexMetaClass* GetMetaObject() const override;

private:
    QexPLMStreamDescriptor _descriptor;
    QexPLMID _plmId;
    QexVVSUrl _vvsUrl;
};
