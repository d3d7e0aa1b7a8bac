#pragma once
// Attribute values from any-values.
#include <qex/QexHResult.h>
#include <qex/QexPLMAttributeValue.h>
#include <qex/QexUloAny.h>

class QexPLMAttributeValueHelpers {
public:
    QexPLMAttributeValueHelpers() = delete;
    // One value of an any-value: option 1 for a set value (string, integer, double or rich double,
    // boolean, date, binary or enumeration value; E_FAIL for anything else, out unchanged); option 0 for
    // an unset one, which gives the unset value of the type the any-value declares.
    static HRESULT FromAny(const QexUloAny& any, int option, QexPLMAttributeValue& out);
    // The unset single value of a type.
    static QexPLMAttributeValue CreateUnset(int type);
};
