#pragma once
// Kinds of an any-value. The numbers are fixed: callers store, compare and stream them as integers.
#include <cstdint>

enum QexUloKind : std::uint16_t {
    QexUloKind_Integer = 0, // 64-bit signed integer
    QexUloKind_Double = 1,
    QexUloKind_Binary = 2, // bytes; the size of a single binary is its byte count
    QexUloKind_Boolean = 3,
    QexUloKind_String = 4,     // UTF-8 text
    QexUloKind_List = 8,       // list of any-values; its element kind declares the type of an empty list
    QexUloKind_Map = 9,        // key string -> any-value, in insertion order
    QexUloKind_Unset = 11,     // no value; with another element kind, an empty value of that type
    QexUloKind_Reference = 12, // an interface pointer, or with element kind 20 an enumeration value
    QexUloKind_Time = 14,      // 64-bit seconds since 1970; element kind 17 marks a date
    QexUloKind_Invalid = 15,
    QexUloKind_Uuid = 16,  // 16 bytes
    QexUloKind_Date = 17,  // element kind and empty-target kind only
    QexUloKind_Enum = 20,  // element kind and empty-target kind only
    QexUloKind_Column = 21 // column kind of answer descriptions; its default elements are binaries
};
