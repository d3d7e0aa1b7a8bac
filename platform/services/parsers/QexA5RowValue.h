#pragma once
// One value of a parsed answer row in 16 bytes: scalars in place, texts, UUIDs and list elements in the
// answer's row store, anything else as an any-value the store keeps. The any-value a caller asks for is
// made from it then, the same one the conversion made.
#include <cstdint>

#include <qex/QexUloAny.h>

class QexA5RowStore;

struct QexA5RowValue {
    enum class Type : std::uint8_t {
        Empty,     // an empty value; size holds the kind it declares
        Integer,   // integer
        Double,    // real
        Boolean,   // integer 0 or 1
        Time,      // a date: integer seconds
        Enum,      // an enumeration value of no key: integer index
        String,    // bytes, size
        Binary,    // bytes, size
        Uuid,      // bytes, 16 of them
        EmptyList, // a list of no element; size holds its kind
        List,      // elements, size of them, each a single value of one type
        Whole,     // any
    };

    std::uint16_t column = 0; // position of the column in the row's layout
    Type type = Type::Empty;
    std::uint8_t flags = 0; // the row's entry flags: has a value, multi-valued
    std::uint32_t size = 0;
    union {
        std::int64_t integer = 0;
        double real;
        const char* bytes;
        const QexA5RowValue* elements;
        const QexUloAny* any;
    };

    // The compact form of a single value (not a list) into out, its bytes copied into the store; false
    // when it has none (the caller then keeps the value whole).
    static bool FromSingle(const QexUloAny& iValue, QexA5RowStore& ioStore, QexA5RowValue& oValue);
    // The any-value it stands for.
    void ToAny(QexUloAny& oValue) const;
};
static_assert(sizeof(QexA5RowValue) == 16, "row values stay 16 bytes");
