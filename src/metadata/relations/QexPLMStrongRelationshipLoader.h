#pragma once
// Fills a PLM type's relation list with its strong relations ("V_Owner", "V_InstanceOf", "from",
// "to", ...): the relationships the dictionary declares on its class or relation class, their target
// classes resolved into PLM types through the metadata service's domains.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOMap.h>

class HQMIDicClass;
class HQMIDicElement;
class HQMIDicMgr;
class HQMIDicRelationClass;
class QexPLMType;

class HAVREL_API QexPLMStrongRelationshipLoader {
public:
    // Relationship name to target class name to target element (one reference each).
    class RelationshipMap {
    public:
        RelationshipMap() = default;
        RelationshipMap(const RelationshipMap&) = delete;
        RelationshipMap& operator=(const RelationshipMap&) = delete;
        ~RelationshipMap();
        using Targets = QexUloOMap<QexUloKeyString, HQMIDicElement*>;
        Targets& Entry(const QexString& name) { return _map.FindOrInsert(name); }
        void Set(const QexString& name, const QexUloKeyString& target, HQMIDicElement* element);
        const QexUloOMap<QexString, Targets>& Map() const { return _map; }

    private:
        QexUloOMap<QexString, Targets> _map;
    };

    QexPLMStrongRelationshipLoader() = delete;

    // Fills the type's relation list when it has none. A failed computation leaves no list, so that
    // the next call computes again.
    static HRESULT ComputeStrongRelation(QexPLMType* iType);
    static HRESULT GetRelationships(HQMIDicMgr* iManager, HQMIDicClass& iClass,
                                    unsigned char iWithInheritance, RelationshipMap& oMap);
    static HRESULT GetRelationships(HQMIDicMgr* iManager, HQMIDicRelationClass& iClass,
                                    unsigned char iWithInheritance, RelationshipMap& oMap);

private:
    static HRESULT _AddRelationsFromDictionary(HQMIDicClass* iClass, HQMIDicMgr* iManager, QexPLMType* iType);
    static HRESULT _AddRelationsFromDictionary(HQMIDicRelationClass* iClass, HQMIDicMgr* iManager,
                                               QexPLMType* iType);
    static HRESULT AddRelations(const RelationshipMap& iMap, QexPLMType* iType);
    static HRESULT Compute(QexPLMType* iType);
};
