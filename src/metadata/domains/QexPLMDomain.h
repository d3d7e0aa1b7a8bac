#pragma once
// A domain: the PLM types of one dictionary package, in the order they were added. Its identifier is
// the package name.
#include <memory>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListPtr.h>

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
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    // Appends the type with one reference; E_INVALIDARG for null.
    HRESULT AddType(QexPLMType* iType);
    // The first type of that name, with one reference for the caller: S_OK; S_FALSE when none, or when
    // checkNewTyping is 1 and the type belongs to the new typing while that is not switched on.
    HRESULT GetType(const QexString* iName, QexPLMType** oType, unsigned char checkNewTyping);
    HRESULT GetType(const QexString& iName, QexPLMType*& oType, unsigned char checkNewTyping);

protected:
    ~QexPLMDomain() override;

private:
    std::unique_ptr<QexListPtrQexPLMType> _types;
    HQMIDicPackage* _package = nullptr; // one reference
};
