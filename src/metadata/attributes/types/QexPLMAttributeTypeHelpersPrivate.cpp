/*
 * Translates between attribute types, any-value kinds and dictionary primitive numbers. Single
 * values go through the shared table, while multi-valued ones and the two directions back to a
 * type have switches of their own. A miss is logged, except by the primitive type and parser
 * conversions, which report it through the result alone.
 */
#include "QexPLMAttributeTypeHelpersPrivate.h"

#include <qex/QexSysLog.h>

#include "QexPLMAttributeTypeTable.h"

namespace {
void LogUnfinished() {
    QexSysLogAbend("please finish to implement in this code");
}
} // namespace

QexUloKind QexPLMAttributeTypeHelpersPrivate::Convert(AttrTypes type) {
    QexUloKind kind = QexUloKind_Unset;
    // KindOf leaves kind alone on a miss, so the Unset preset is what the caller gets back.
    if (!QexPLMAttributeTypeTable::KindOf(type, kind))
        LogUnfinished();
    return kind;
}

HRESULT QexPLMAttributeTypeHelpersPrivate::Convert(AttrTypes type, QexUloKind& kind,
                                                   QexUloKind& elementKind) {
    kind = QexUloKind_Invalid;
    elementKind = QexUloKind_Invalid;
    // Binary, Date and Enum need a pair: an outer kind, and as element kind the one the table
    // gives for a single value. Date, for example, gives Time with Date inside. The other types
    // keep their single-value kind and leave the element Unset.
    switch (type) {
    case AttrTypes_String:
        kind = QexUloKind_String;
        elementKind = QexUloKind_Unset;
        break;
    case AttrTypes_Integer:
        kind = QexUloKind_Integer;
        elementKind = QexUloKind_Unset;
        break;
    case AttrTypes_Binary:
        kind = QexUloKind_List;
        elementKind = QexUloKind_Binary;
        break;
    case AttrTypes_Double:
        kind = QexUloKind_Double;
        elementKind = QexUloKind_Unset;
        break;
    case AttrTypes_Date:
        kind = QexUloKind_Time;
        elementKind = QexUloKind_Date;
        break;
    case AttrTypes_Boolean:
        kind = QexUloKind_Boolean;
        elementKind = QexUloKind_Unset;
        break;
    case AttrTypes_Enum:
        kind = QexUloKind_Reference;
        elementKind = QexUloKind_Enum;
        break;
    default:
        LogUnfinished();
        return E_NOTIMPL;
    }
    return S_OK;
}

HRESULT QexPLMAttributeTypeHelpersPrivate::Convert(QexUloKind kind, AttrTypes& type) {
    type = AttrTypes_None;
    // Takes single-value kinds. For a pair from the multi-valued form, such as List with Binary,
    // pass the element kind, as List itself ends in the default.
    switch (kind) {
    case QexUloKind_String:
        type = AttrTypes_String;
        break;
    case QexUloKind_Integer:
        type = AttrTypes_Integer;
        break;
    // Uuid folds into Binary, so converting the type back gives Binary and not Uuid.
    case QexUloKind_Binary:
    case QexUloKind_Uuid:
        type = AttrTypes_Binary;
        break;
    case QexUloKind_Double:
        type = AttrTypes_Double;
        break;
    case QexUloKind_Date:
        type = AttrTypes_Date;
        break;
    case QexUloKind_Boolean:
        type = AttrTypes_Boolean;
        break;
    case QexUloKind_Enum:
        type = AttrTypes_Enum;
        break;
    default:
        LogUnfinished();
        return E_NOTIMPL;
    }
    return S_OK;
}

HRESULT QexPLMAttributeTypeHelpersPrivate::Convert(int primitiveType, AttrTypes& type) {
    // Several numbers may share a type (2 and 10 are both Integer), so the number cannot be
    // recovered from it. No number gives Enum.
    switch (primitiveType) {
    case 1:
        type = AttrTypes_Boolean;
        break;
    case 2:
    case 10:
        type = AttrTypes_Integer;
        break;
    case 3:
        type = AttrTypes_Double;
        break;
    case 4:
    case 11:
        type = AttrTypes_String;
        break;
    case 5:
        type = AttrTypes_Binary;
        break;
    case 6:
        type = AttrTypes_Date;
        break;
    default:
        type = AttrTypes_None;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT QexPLMAttributeTypeHelpersPrivate::SpecificConversionForTCLParser(AttrTypes type, QexUloKind& kind) {
    kind = QexUloKind_Invalid;
    return QexPLMAttributeTypeTable::KindOf(type, kind) ? S_OK : E_FAIL;
}
