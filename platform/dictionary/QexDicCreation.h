#pragma once
// The creations the dictionary's users make: masks, attribute masks and using-attribute masks. Called
// under the store's creation lock.
#include <string>
#include <string_view>

#include <qex/QexDicStore.h>

// The mask of a class by alias, or null.
QexDicNode* QexDicFindMask(const QexDicNode& owner, std::string_view alias);
// A new mask of the package (null: none), not yet attached to a class.
// A package element (package mode) is listed among the package's elements.
QexDicNode* QexDicNewMask(QexDicStore& store, std::string name, QexDicNode* package, const QexBinary& id,
                          bool packageElement);
// The mask then belongs to the class: listed after its other masks.
void QexDicAttachMask(QexDicNode& mask, QexDicNode& owner);
