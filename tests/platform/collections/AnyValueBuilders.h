/*
 * Each builder default-constructs a QexUloAny, fills it through the setter of one kind and returns
 * it by value, so that a test can write values inline in tables and nested lists.
 */
#pragma once
// One-line builders of scalar any-values for the collections tests.
#include <cstdint>
#include <string_view>

#include <qex/QexBinary.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>

namespace anyvalues {

inline QexUloAny Int(std::int64_t v) {
    QexUloAny a;
    a.SetInteger(v);
    return a;
}
inline QexUloAny Dbl(double v) {
    QexUloAny a;
    a.SetDouble(v);
    return a;
}
inline QexUloAny Str(std::string_view v) {
    QexUloAny a;
    a.SetString(v);
    return a;
}
inline QexUloAny Bool(bool v) {
    QexUloAny a;
    a.SetBoolean(v);
    return a;
}
inline QexUloAny Time(std::int64_t v) {
    QexUloAny a;
    a.SetTime(v);
    return a;
}
inline QexUloAny Enum(std::string_view key, int index) {
    QexUloAny a;
    a.SetEnum(QexUloKeyString(key), index);
    return a;
}
// The length is passed on explicitly, so zero bytes inside the view count as content.
inline QexUloAny Bin(std::string_view bytes) {
    QexUloAny a;
    a.SetBinary(QexBinary(bytes.data(), bytes.size()));
    return a;
}

} // namespace anyvalues
