#pragma once
// One environment of the metadata dictionary: modelers, each authoring its types in one package and
// using the types of another. What it needs (the available authoring packages, the modeler maps, one
// environment domain per modeler) is built on the first question that needs it and kept; not guarded:
// an environment is for one thread at a time.
#include <map>
#include <set>
#include <string>
#include <utility>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMRepositoryName.h>

class HQMIDicEnvironment;
class HQMIDicMgr;
class QexIPLMMetaData;
class QexPLMEnvironmentDomain;
class QexPLMType;

class HAVREL_API QexPLMEnvironment : public QexPLMBaseObject {
public:
    // An environment without dictionary environment.
    QexPLMEnvironment(const QexString& iId, const QexUnicodeString& iAlias, QexIPLMProviderDesc* iProvider);
    // An environment over the dictionary environment (one reference held), named after it.
    QexPLMEnvironment(HQMIDicEnvironment* iEnvironment, QexIPLMProviderDesc* iProvider);
    QexPLMEnvironment(const QexPLMEnvironment& other);
    QexPLMEnvironment& operator=(const QexPLMEnvironment&) = delete;

    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    // The type the modeler (or authoring package) creates for the type name.
    HRESULT GetAuthoringType(const QexString& iName, const QexString& iTypeName, QexPLMType** oType);
    HRESULT GetUsableTypes(const QexString& iFirst, const QexString& iSecond, QexListPtrQexPLMType& oTypes);
    HRESULT GetUsableExtensions(QexPLMType* iType, QexListPtrQexPLMType& oTypes);
    // Appended to the caller's list, in the modelers' order.
    HRESULT ListAuthoringModelers(QexListValQexString& oNames);
    HRESULT ListUsableModelers(QexListValQexString& oNames);
    // S_FALSE when one of the same identifier is there already.
    HRESULT AddEnvironmentDomain(QexPLMEnvironmentDomain* iDomain);

protected:
    ~QexPLMEnvironment() override;

private:
    void Count();
    void FetchManager();
    HRESULT _BuildAuthoringPackageNames();
    HRESULT _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName();
    HRESULT _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName(const std::string& package);
    HRESULT _BuildDomain(const std::string& modeler);
    HRESULT _BuildAuthoringDomain(const std::string& package);
    HRESULT _GetEnvironmentDomain(const std::string& modeler, QexPLMEnvironmentDomain** oDomain);
    HRESULT _GetEnvironmentAuthoringDomain(const std::string& package, QexPLMEnvironmentDomain** oDomain);
    HRESULT _GetUsableModelerNameUsablePackageNameAuthoringPackageName(const std::string& package,
                                                                       std::string& oModeler,
                                                                       std::string& oUsable,
                                                                       std::string& oAuthoring);
    // The metadata interface of the environment's repository's first provider (one reference).
    HRESULT MetaData(QexIPLMMetaData** oMetaData);
    // The type of that name in the package's domain, with the new-typing check.
    HRESULT TypeInDomain(QexIPLMMetaData* metaData, const std::string& package, const QexString& name,
                         QexPLMType*& oType);
    HRESULT FindAuthoringType(QexPLMEnvironmentDomain* domain, const std::string& modeler,
                              const std::string& package, const QexString& typeName, bool usableToo,
                              QexPLMType** oType);

    HQMIDicEnvironment* _environment = nullptr; // one reference
    QexPLMRepositoryName _repository;
    HQMIDicMgr* _manager = nullptr;                           // one reference
    std::map<std::string, QexPLMEnvironmentDomain*> _domains; // one reference each
    std::set<std::string> _authoringPackages;
    bool _authoringPackagesBuilt = false;
    std::map<std::string, std::pair<std::string, std::string>>
        _usableModelers; // modeler -> (usable, authoring)
    std::map<std::string, std::string> _authoringPackageModelers;
    std::set<std::string> _modelerNames;
};
