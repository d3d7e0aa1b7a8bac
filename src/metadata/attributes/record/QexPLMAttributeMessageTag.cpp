#include <havrel/QexPLMAttributeMessageTag.h>

#include <qex/QexMsgCatalog.h>

namespace {

bool IsCatalogName(const QexUnicodeString& name) {
    if (name.IsEmpty())
        return false;
    for (const char c : name.str()) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_')
            return false;
    }
    return true;
}

} // namespace

QexUnicodeString QexPLMAttributeMessageTag::BuildMessage(const QexUnicodeString& iTag) {
    const int point = iTag.Search('.');
    if (point < 0)
        return {};
    const QexUnicodeString catalog = iTag.SubString(0, point);
    if (!IsCatalogName(catalog))
        return {};
    return QexMsgCatalog::BuildMessage(catalog.c_str(), iTag.c_str(), nullptr, 0, QexUnicodeString());
}
