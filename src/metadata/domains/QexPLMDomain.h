#pragma once
// A domain: the PLM types of one dictionary package, in the order they were added. Its identifier is
// the package name. Leak-tracked; the trace channel "QexPLMDomainCount" counts the constructions.
#include <memory>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListPtr.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUloList.h>

class HQMIDicPackage;
class QexMetaClass;
class QexPLMType;

class HAVREL_API QexPLMDomain : public QexPLMBaseObject {
public:
    // A domain without package and without types.
    QexPLMDomain(const QexString* iId, const QexUnicodeString* iAlias, QexIPLMProviderDesc* iProvider);
    // A domain over the package (one reference held), named after it.
    QexPLMDomain(HQMIDicPackage* iPackage, QexIPLMProviderDesc* iProvider);
    QexPLMDomain(const QexPLMDomain&) = delete;
    QexPLMDomain& operator=(const QexPLMDomain&) = delete;

    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    // Appends the type with one reference; E_INVALIDARG for null.
    HRESULT AddType(QexPLMType* iType);
    // The first type of that name, with one reference for the caller: S_OK; S_FALSE when none, or when
    // checkNewTyping is 1 and the type belongs to the new typing while that is not switched on.
    HRESULT GetType(const QexString* iName, QexPLMType** oType, unsigned char checkNewTyping);
    HRESULT GetType(const QexString& iName, QexPLMType*& oType, unsigned char checkNewTyping);
    // The first type of that name and classification (0 and 7: any); E_INVALIDARG for an empty name.
    HRESULT GetType(const QexString& iName, QexPLMTypeId_Classification iClassification, QexPLMType*& oType,
                    unsigned char checkNewTyping);
    // From 1; S_FALSE outside the list.
    HRESULT GetType(int iPosition, QexPLMType** oType);
    // With visibleOnly, the types that are not visible are left out.
    HRESULT ListTypes(QexUloList<QexPLMType>& oTypes, unsigned char visibleOnly);
    // A new list for the caller, or none when the domain never received a type; *oTypes must be null.
    HRESULT ListTypes(QexListPtrQexPLMType** oTypes, unsigned char visibleOnly);

protected:
    ~QexPLMDomain() override;

private:
    void Track();
    // The new-typing refusal: true (with its trace) when the type may not be handed out.
    bool Refused(QexPLMType* type, const QexString& name, unsigned char checkNewTyping) const;

    std::unique_ptr<QexListPtrQexPLMType> _types;
    HQMIDicPackage* _package = nullptr; // one reference
};
