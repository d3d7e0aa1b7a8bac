#pragma once
// Ordered sets of PLM types to and from ordered sets of type handles, lists and handle maps.
#include <memory>

#include <havrel/HavrelApi.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexPLMTypeHMap.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloOrderedSet.h>

class QexPLMType;

class HAVREL_API QexPLMUloCollectionsConverterPrivate {
public:
    QexPLMUloCollectionsConverterPrivate() = delete;
    // One handle per type, in the set's order.
    static std::unique_ptr<QexUloOrderedOSet<QexPLMTypeH>>
    Convert(const QexUloOrderedSet<QexPLMType*>& types);
    // The type of each handle, in order; a handle that gives no type is skipped after a failed check. The
    // set holds no reference: types live in the metadata model's cache.
    static std::unique_ptr<QexUloOrderedSet<QexPLMType*>>
    Convert(const QexUloOrderedOSet<QexPLMTypeH>& handles);
    // The types in order; the list holds a reference to each.
    static std::unique_ptr<QexUloList<QexPLMType>> ConvertToList(const QexUloOrderedSet<QexPLMType*>& types);
    // Each distinct handle to its 0-based position among the distinct handles, entered in the type cache.
    static std::unique_ptr<QexPLMTypeHMap<int>> ConvertToMap(const QexUloOrderedOSet<QexPLMTypeH>& handles);
    // Every type of the source, in order, into the target.
    static void Insert(QexUloOrderedSet<QexPLMType*>& target, const QexUloOrderedSet<QexPLMType*>& source);
};
