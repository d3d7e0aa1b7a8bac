/*
 * Rebuilds ordered sets of types as sets of handles, lists or handle maps, and sets of handles as
 * sets of types, walking the source once in its own order. The conversions return a new container
 * that the caller owns, while Insert adds to a set the caller already has. The source is not
 * changed.
 */
#include "QexPLMUloCollectionsConverterPrivate.h"

#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>

std::unique_ptr<QexUloOrderedOSet<QexPLMTypeH>>
QexPLMUloCollectionsConverterPrivate::Convert(const QexUloOrderedSet<QexPLMType*>& types) {
    auto handles = std::make_unique<QexUloOrderedOSet<QexPLMTypeH>>();
    for (QexPLMType* type : types)
        handles->Insert(QexPLMTypeH(type));
    return handles;
}

std::unique_ptr<QexUloOrderedSet<QexPLMType*>>
QexPLMUloCollectionsConverterPrivate::Convert(const QexUloOrderedOSet<QexPLMTypeH>& handles) {
    auto types = std::make_unique<QexUloOrderedSet<QexPLMType*>>();
    for (const QexPLMTypeH& handle : handles) {
        QexPLMType* type = nullptr;
        handle.GetPLMType(&type);
        // A null type in the set would be handed to every caller that walks it.
        if (!QEX_CHECK(type))
            continue;
        types->Insert(type);
        // Gives back the reference that GetPLMType handed out, once the pointer is in the set.
        type->Release();
    }
    return types;
}

std::unique_ptr<QexUloList<QexPLMType>>
QexPLMUloCollectionsConverterPrivate::ConvertToList(const QexUloOrderedSet<QexPLMType*>& types) {
    auto list = std::make_unique<QexUloList<QexPLMType>>();
    for (QexPLMType* type : types)
        list->Append(type);
    return list;
}

std::unique_ptr<QexPLMTypeHMap<int>>
QexPLMUloCollectionsConverterPrivate::ConvertToMap(const QexUloOrderedOSet<QexPLMTypeH>& handles) {
    auto map = std::make_unique<QexPLMTypeHMap<int>>();
    // The size is read before the handle goes in, so the first gets 0 and the next 1. Only an
    // Insert that answers S_OK reaches the type cache.
    for (const QexPLMTypeH& handle : handles)
        if (map->Insert(handle, map->Size()) == S_OK)
            map->UpdateTypeCacheAdd(handle);
    return map;
}

void QexPLMUloCollectionsConverterPrivate::Insert(QexUloOrderedSet<QexPLMType*>& target,
                                                  const QexUloOrderedSet<QexPLMType*>& source) {
    for (QexPLMType* type : source)
        target.Insert(type);
}
