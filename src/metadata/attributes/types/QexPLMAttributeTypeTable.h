#pragma once
// The one table from attribute types to the kinds that hold their single values, shared by the
// public and the private helpers so that they can never disagree.
#include <havrel/AttrTypes.h>
#include <qex/QexUloKind.h>

namespace QexPLMAttributeTypeTable {
// True with the kind for a type of the table; false, kind unchanged, otherwise.
inline bool KindOf(AttrTypes type, QexUloKind& kind) {
    switch (type) {
    case AttrTypes_String:
        kind = QexUloKind_String;
        return true;
    case AttrTypes_Integer:
        kind = QexUloKind_Integer;
        return true;
    case AttrTypes_Binary:
        kind = QexUloKind_Binary;
        return true;
    case AttrTypes_Double:
        kind = QexUloKind_Double;
        return true;
    case AttrTypes_Date:
        kind = QexUloKind_Date;
        return true;
    case AttrTypes_Boolean:
        kind = QexUloKind_Boolean;
        return true;
    case AttrTypes_Enum:
        kind = QexUloKind_Enum;
        return true;
    default:
        return false;
    }
}
} // namespace QexPLMAttributeTypeTable
