/*
 * Fills a column body from its registration arguments and derives the starting flattened flag from
 * the multivalued one.
 */
#include <havrel/QexPLMAttrDescInt.h>

// A single-valued column (0) starts with the flattened flag 1, a multivalued one (1) with 0. That
// flag is not const because the registry may still clear it.
QexPLMAttrDescInt::QexPLMAttrDescInt(const QexUloKeyString& name, AttrTypes type, unsigned char multivalued,
                                     unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                                     unsigned char usedForConcurrentEngineering)
    : _name(name), _type(type), _multivalued(multivalued), _acceptEmpty(acceptEmpty),
      _flattened(!multivalued), _hasDefaultDefault(hasDefaultDefault),
      _usedForConcurrentEngineering(usedForConcurrentEngineering) {}
