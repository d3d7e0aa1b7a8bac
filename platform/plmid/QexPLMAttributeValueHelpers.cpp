/*
 * Turns an any-value into a single attribute value. Unset input leaves early with a typed unset
 * value. Set input goes through a switch on its kind, which fills a local value that reaches the
 * caller in one assignment at the end, so a failed read leaves the caller's value as it was.
 */
#include "QexPLMAttributeValueHelpers.h"

namespace {
// Used for unset values alone, where the kind is the one thing left to carry over. Binary and Uuid
// share kBinary; a kind without a case gives kNone.
int TypeOfKind(QexUloKind kind) {
    switch (kind) {
    case QexUloKind_String:
        return QexPLMAttributeValue::kString;
    case QexUloKind_Integer:
        return QexPLMAttributeValue::kInteger;
    case QexUloKind_Double:
        return QexPLMAttributeValue::kDouble;
    case QexUloKind_Boolean:
        return QexPLMAttributeValue::kBoolean;
    case QexUloKind_Date:
        return QexPLMAttributeValue::kDate;
    case QexUloKind_Binary:
    case QexUloKind_Uuid:
        return QexPLMAttributeValue::kBinary;
    case QexUloKind_Enum:
        return QexPLMAttributeValue::kEnum;
    default:
        return QexPLMAttributeValue::kNone;
    }
}
} // namespace

HRESULT QexPLMAttributeValueHelpers::FromAny(const QexUloAny& any, int option, QexPLMAttributeValue& out) {
    // Option 0 wins over content: even an any-value that holds something comes back unset. This
    // test precedes the list check, so an unset list succeeds too.
    if (option == 0 || any.IsUnset()) {
        out = QexPLMAttributeValue::Unset(TypeOfKind(any.GetElementKind()), false);
        return S_OK;
    }
    if (any.IsList())
        return E_FAIL;
    QexPLMAttributeValue v;
    switch (any.GetKind()) {
    case QexUloKind_String: {
        QexUnicodeString s;
        any.GetString(s);
        v.SetString(s);
        break;
    }
    case QexUloKind_Integer: {
        int x = 0;
        if (any.GetInteger(x) != S_OK)
            return E_FAIL;
        v.SetInteger(x);
        break;
    }
    case QexUloKind_Double:
    // A map is read the same way as a plain double, and QexPLMAttributeRichDouble::FromAny decides
    // whether it fits.
    case QexUloKind_Map: {
        QexPLMAttributeRichDouble r;
        if (!QexPLMAttributeRichDouble::FromAny(any, r))
            return E_FAIL;
        v.SetRichDouble(r);
        break;
    }
    case QexUloKind_Boolean: {
        bool b = false;
        any.GetBoolean(b);
        v.SetBoolean(b);
        break;
    }
    case QexUloKind_Time: {
        std::int64_t s = 0;
        if (any.GetTime(s) != S_OK)
            return E_FAIL;
        v.SetTime(QexTime(s));
        break;
    }
    case QexUloKind_Binary:
    case QexUloKind_Uuid: {
        QexBinary b;
        any.GetBinary(b);
        v.SetBinary(b);
        break;
    }
    case QexUloKind_Reference: {
        QexPLMAttributeEnumValue e;
        // Value and key must both be readable; one without the other fails.
        if (any.GetEnum(e.value) != S_OK || any.GetEnum(e.key) != S_OK)
            return E_FAIL;
        v.SetEnum(e);
        break;
    }
    default:
        return E_FAIL;
    }
    out = v;
    return S_OK;
}

QexPLMAttributeValue QexPLMAttributeValueHelpers::CreateUnset(int type) {
    return QexPLMAttributeValue::Unset(type, false);
}
