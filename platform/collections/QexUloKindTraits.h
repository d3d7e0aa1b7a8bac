#pragma once
// Which numbers are kinds, and which of those a value holds as its own kind. Date, Enum and Column only
// declare a type (as an element kind or the kind of an empty target): a value of that type holds Time,
// Reference or Binary, so a stored value never carries them as its kind.
#include <qex/QexUloKind.h>

constexpr bool QexUloIsValueKind(int kind) {
    switch (kind) {
    case QexUloKind_Integer:
    case QexUloKind_Double:
    case QexUloKind_Binary:
    case QexUloKind_Boolean:
    case QexUloKind_String:
    case QexUloKind_List:
    case QexUloKind_Map:
    case QexUloKind_Unset:
    case QexUloKind_Reference:
    case QexUloKind_Time:
    case QexUloKind_Invalid:
    case QexUloKind_Uuid:
        return true;
    default:
        return false;
    }
}

// Every kind: those a value holds, and those that only declare a type.
constexpr bool QexUloIsKnownKind(int kind) {
    return QexUloIsValueKind(kind) || kind == QexUloKind_Date || kind == QexUloKind_Enum ||
           kind == QexUloKind_Column;
}
