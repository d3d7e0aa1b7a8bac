#pragma once
// Type services over the dictionary and the ancestry of PLM types, for the client's other libraries and
// the value conversions: attribute value types, descendants, nearest ancestors, doublettes, relation
// and stream questions, sibling reduction. Two process-wide caches, guarded by their mutex, serve the
// doublettes and the not-inherited attributes until FlushHashTable; a caller that reconnected (and so
// may meet another dictionary) flushes them.
//
// Output sets, lists and maps must be empty on entry; every type or attribute placed in them carries
// one reference, the caller's.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexString.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloSet.h>
#include <qex/QexUnicodeString.h>

class QexPLMType;
class QexPLMAttribute;

class HAVREL_API QexPLMPrivateTypeServices {
public:
    enum ChildMode { AllDescendants = 0, CustoDescendants = 1, DirectChildren = 2 };

    QexPLMPrivateTypeServices() = delete;

    static HRESULT GetAttributeType(QexPLMType* type, const QexString& name, AttrTypes& oType,
                                    unsigned char& oMultiValued);
    // The ancestor-or-self whose direct parent is "BusinessType".
    static HRESULT GetBestTypeUnderBusinessType(QexPLMType* type, QexPLMType*& oType);
    // S_OK when descendants were found, S_FALSE when none.
    static HRESULT GetChildren(QexPLMType* type, QexUloSet<QexPLMType*>& oChildren, int depth);
    static HRESULT GetChildren(QexPLMType* type, QexListPtrQexPLMType& oChildren, int depth);
    static HRESULT GetChildren(QexPLMType* type, ChildMode mode, QexUloSet<QexPLMType*>& oChildren);
    static HRESULT GetChildren(QexPLMType* type, ChildMode mode, QexListPtrQexPLMType& oChildren);
    // For each type of the set, its nearest ancestor-or-self among the candidates (itself when none).
    static HRESULT GetHighestAncestors(const QexUloSet<QexPLMType*>& types,
                                       const QexUloSet<QexPLMType*>& candidates,
                                       QexUloOMap<QexPLMType*, QexPLMType*>& oAncestors);
    // The highest of the candidates (consumed) above the type, the null handle when a candidate is
    // unrelated.
    static QexPLMTypeH GetHighestType(const QexPLMTypeH& type, QexUloOrderedOSet<QexPLMTypeH>& candidates);
    static HRESULT GetListOfCategoryAndRole(QexListValQexString& oCategories, QexListValQexString& oRoles);
    static HRESULT GetListOfCategoryAndRole(QexUloArray<QexString>& oCategories,
                                            QexUloArray<QexString>& oRoles);
    // The attributes of the type (DEFAULT mask) that the ancestor does not have.
    static HRESULT GetNotInheritedAttributes(QexPLMType* type, QexPLMType* ancestor,
                                             QexUloSet<QexPLMAttribute*>& oAttributes);
    static HRESULT GetNotInheritedAttributes(QexPLMType* type, QexPLMType* ancestor,
                                             QexListPtrQexPLMAttribute& oAttributes);
    // The type of a doublette "<kind>/<name>"; *oType must be null.
    static HRESULT GetPLMTypeFromDoublette(const QexUloKeyString& doublette, QexPLMType** oType);
    static HRESULT GetPLMTypeFromDoublette(const QexUnicodeString& doublette, QexPLMType** oType);
    static bool HasSD(QexPLMType& type);
    static bool IsCompositionalRel(QexPLMType* type);
    static bool IsCompositionalRel(const QexPLMTypeH& type);
    static unsigned char IsSRFound(QexPLMType* type);
    // The types of the list that are not a kind of another of the list, in list order.
    static QexUloList<QexPLMType> KeepSiblingTypes(const QexUloList<QexPLMType>& types);
    static QexListValQexPLMTypeId Convert(const QexUloList<QexPLMType>& types);
    static void FlushHashTable();

private:
    static HRESULT _UnstreamDoublette(const QexUnicodeString& doublette, QexString& oKind, QexString& oName);
    static HRESULT _RecognizeCacheInstance(const QexString& kind, const QexString& name, QexPLMType** oType);
    static HRESULT _CompleteHTab(const QexUloKeyString& key, QexPLMType* type);
    static HRESULT _SearchInHTab(const QexUloKeyString& key, QexPLMType** oType);
    static HRESULT _GetHighestAncestor(QexPLMType* type, const QexUloSet<QexPLMType*>& candidates,
                                       QexPLMType*& oAncestor);
    static QexPLMTypeId_Classification _Convert(int dicType);
};
