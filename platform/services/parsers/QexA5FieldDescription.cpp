/*
 * Sets up a column description whose label starts as a copy of its key, and keeps its type keys
 * free of duplicates, in first-added order.
 */
#include <qex/QexA5FieldDescription.h>

#include <algorithm>

namespace QexA5 {

FieldDescription::FieldDescription(const QexUloKeyString& key, QexUloKind parsedKind, QexUloKind valueKind,
                                   std::uint32_t flags)
    : _key(key), _label(key), _parsedKind(parsedKind), _valueKind(valueKind), _flags(flags) {}

void FieldDescription::AddTypeKey(const QexUloKeyString& key) {
    if (std::find(_typeKeys.begin(), _typeKeys.end(), key) == _typeKeys.end())
        _typeKeys.push_back(key);
}

} // namespace QexA5
