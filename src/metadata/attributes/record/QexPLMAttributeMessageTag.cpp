/*
 * Looks up the message of a tag in one pass: a tag such as "Cat.Key.Sub" is searched in catalog
 * "Cat" under its whole text.
 */
#include <havrel/QexPLMAttributeMessageTag.h>

#include <qex/QexMsgCatalog.h>

#include <havrel/QexPLMBaseObject.h>

QexUnicodeString QexPLMAttributeMessageTag::BuildMessage(const QexUnicodeString& iTag) {
    const int point = iTag.Search('.');
    if (point < 0)
        return {};
    const QexUnicodeString catalog = iTag.SubString(0, point);
    if (!QexPLMBaseObject::IsCatalogName(catalog))
        return {};
    return QexMsgCatalog::BuildMessage(catalog.c_str(), iTag.c_str(), nullptr, 0, QexUnicodeString());
}
