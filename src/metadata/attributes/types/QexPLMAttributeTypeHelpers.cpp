/*
 * Looks the type up in the shared table; the one-argument form calls the other and drops its
 * HRESULT, so the returned kind alone shows failure.
 */
#include "QexPLMAttributeTypeHelpers.h"

#include <qex/QexSysLog.h>

#include "QexPLMAttributeTypeTable.h"

QexUloKind QexPLMAttributeTypeHelpers::Convert(AttrTypes type) {
    QexUloKind kind = QexUloKind_Invalid;
    Convert(type, kind);
    return kind;
}

HRESULT QexPLMAttributeTypeHelpers::Convert(AttrTypes type, QexUloKind& kind) {
    kind = QexUloKind_Invalid;
    if (!QexPLMAttributeTypeTable::KindOf(type, kind)) {
        QexSysLogAbend("***ERROR*** Unknown attribute type.");
        return E_FAIL;
    }
    return S_OK;
}
