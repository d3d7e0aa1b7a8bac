#pragma once
// The value factory of an enumeration column: turns the server's integer into the enumeration value
// (key, integer) of the attribute. An integer outside the enumeration gives no value.
#include <havrel/HavrelApi.h>
#include <qex/QexA5AnyFactory.h>
#include <qex/QexListVal.h>
#include <qex/QexRawColl.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexA5EnumFactory : public QexA5::AnyFactory {
public:
    // identifier: "ENUMFactory_" + type name + "_" + attribute id; values and keys in the same order.
    QexA5EnumFactory(const QexUnicodeString& identifier, const QexRawCollint& values,
                     const QexListValQexString& keys);
    QexA5EnumFactory(const QexA5EnumFactory& other);

    // Reads the text (length bytes) as a decimal integer and appends the enumeration value of the first
    // equal integer. An integer that is not in the enumeration appends nothing, is traced, and gives
    // the reading's code; a text that does not read gives E_FAIL.
    HRESULT Build(const char* text, int length, const QexA5::FieldDescription& field,
                  QexUloAny& out) const override;
    const QexUnicodeString& GetIdentifier() const override { return _identifier; }

private:
    QexRawCollint _values;
    QexListValQexString _keys;
    QexUnicodeString _identifier;
};
