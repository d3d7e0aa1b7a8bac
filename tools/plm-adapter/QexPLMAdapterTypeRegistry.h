#pragma once
// The PLM types of the stand-in adapter's metadata service: one QexPLMType over each class, relation
// class and extension of the process dictionary, its package as domain, plus the cache-instance type
// when the dictionary has none. Built once, on first use, and found by its own identifier, by short
// identifier (classification and name), by name alone (classification 0 or 7) or by triplet. The type handles
// of the identification library resolve through the same registry (the hooks installed by the adapter). Safe
// from any thread; never freed, since types may be released after static destruction has begun.
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <qex/HQMIDicGenericClass.h>
#include <qex/QexPLMTypeId.h>

class QexPLMType;
class QexPLMDomain;
class QexPLMRepositoryName;

class QexPLMAdapterTypeRegistry {
public:
    static QexPLMAdapterTypeRegistry& Get();
    // Installs the identification library's type resolver and descriptor hooks over this registry.
    static void InstallHooks();

    // The type with one reference; E_FAIL, out null, when none answers the identifier.
    HRESULT Resolve(const QexPLMTypeId& typeId, QexPLMType** out);
    // Drops the type of the identifier (it is then found no more).
    void Drop(const QexPLMTypeId& typeId);
    // Forgets every type, so that the next use builds the registry again (from the dictionary of that
    // moment).
    void Forget();
    // S_OK when the type is named name or derives from a class of that name, S_FALSE when not; E_FAIL
    // when no type answers the identifier.
    HRESULT IsKindOf(const QexPLMTypeId& typeId, std::string_view name);
    // The cache-instance type's identifier.
    QexPLMTypeId CacheInstanceTypeId();

    // Domains: one per dictionary package, holding the package's types in dictionary order. A domain
    // is given only once loaded (load true loads it); out gets one reference, or null for a package
    // that is not loaded or not known.
    HRESULT Domain(const std::string& package, bool load, QexPLMDomain** out);
    // The package names in dictionary order.
    std::vector<std::string> DomainNames();

private:
    struct Entry {
        QexPLMType* type = nullptr; // one reference
        HQMIDicGenericClass_var dicClass;
        QexPLMTypeId id;
        QexPLMTypeId_Classification classification = QexPLMTypeId_ClassifNone;
        std::string name;
        std::string package;
    };

    QexPLMAdapterTypeRegistry() = default;
    void BuildLocked();
    const Entry* FindLocked(const QexPLMTypeId& typeId) const;

    std::mutex _mutex; // guards everything below
    bool _built = false;
    std::vector<Entry> _entries;                   // dictionary order
    std::vector<std::string> _packages;            // dictionary order
    std::map<std::string, QexPLMDomain*> _domains; // loaded ones, one reference each
};
