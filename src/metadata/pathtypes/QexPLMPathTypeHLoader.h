#pragma once
// Finds the path types a PLM type can use and hands them out as path-type handles keyed by text: the
// local ones, declared as sub-relationships of the type's own class, and the global ones, dictionary
// path types attached to owner types by their "OwnerTypes" property ("AllTypes" collects those that
// name none). The scan of the whole dictionary for global path types is kept for the process under
// the key of the connected providers and made again only for another key.
//
// Threads: one lock per call covers the process-wide scan (stored, with its key, only once complete)
// and the global path types served from it. A global path type is asked of the dictionary at each call;
// its handle and keys are built once per dictionary path type and mapping switch, under the scan.
#include <memory>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMPathTypeH.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class HQMIDicClass;
class HQMIDicGenericClass;
class HQMIDicMgr;
class HQMIDicPathType;
class HQMIDicRelationClass;
class HQMIDicSubRelationship;
class QexPLMType;

using QexPLMPathTypeHMap = QexUloOMap<QexUnicodeString, QexPLMPathTypeH>;

class HAVREL_API QexPLMPathTypeHLoader {
public:
    // Owner-type name to the names of its path types, in dictionary order.
    using OwnerMap = QexUloOMap<QexUloKeyString, QexUloOrderedOSet<QexUloKeyString>>;

    QexPLMPathTypeHLoader() = delete;

    // The global path types of the type and, with inheritance, of its super types, then those of
    // "AllTypes". key: the connected providers' key under which the scan is kept.
    static HRESULT GetGlobalPathTypeH(HQMIDicMgr* manager, QexPLMType* type, unsigned char withInheritance,
                                      const QexUnicodeString& key, QexPLMPathTypeHMap& out);
    // The semantic sub-relationships of a class (with inheritance: its ancestors' too).
    static HRESULT GetLocalPathTypeH(HQMIDicGenericClass* dicClass, unsigned char withInheritance,
                                     QexPLMPathTypeHMap& out);
    // The sub-relationships of the class (or relation class) that are semantic relations; flag must be 1.
    static HRESULT GetSubRelation(HQMIDicClass* dicClass, HQMIDicRelationClass* dicRelationClass,
                                  unsigned char flag, QexUloList<HQMIDicSubRelationship>& out);
    // True when the sub-relationship's type, or the type of one of its fathers, is "SemanticRelation".
    static unsigned char IsSemanticRelation(HQMIDicSubRelationship* subRelationship);

private:
    friend struct QexPLMPathTypeHLoaderPeer; // tests

    static HRESULT _GetGlobalPathTypeH(HQMIDicMgr* manager, const QexUnicodeString& key,
                                       std::shared_ptr<const OwnerMap>& out);
    // The same, under the loader's lock held by the caller.
    static HRESULT OwnersLocked(HQMIDicMgr* manager, const QexUnicodeString& key,
                                std::shared_ptr<const OwnerMap>& out);
    static HRESULT _GetPropertyValueWithInheritance(HQMIDicPathType* pathType,
                                                    QexListValQexUnicodeString& values);
};
