/*
 * Each accessor passes its arguments straight to the function of the same name in QexIVDUloHelpers
 * and returns that function's HRESULT untouched, so success codes other than S_OK also reach the
 * caller. The work is in overload choice: the type of the value or out argument selects the
 * single, collection or array form, and the same type then selects the matching form one level
 * down. No state is kept between calls and no argument is checked here. Enumerations are only read
 * through this group; writing them takes the attribute-checked SetEnum and AppendEnum, which need
 * an attribute or a type to validate against.
 */
#include "QexPLMUloHelpers.h"

#include <qex/QexIVDUloHelpers.h>

// The plain accessors add nothing of their own.
HRESULT QexPLMUloHelpers::AppendBinary(QexUloAny& any, const QexBinary& value) {
    return QexIVDUloHelpers::AppendBinary(any, value);
}
// Two boolean forms exist because callers hold flags either as unsigned char or as bool. A plain
// int such as 1 converts equally well to both, so a call with it is ambiguous between the two;
// cast it to the intended type first.
HRESULT QexPLMUloHelpers::AppendBoolean(QexUloAny& any, unsigned char value) {
    return QexIVDUloHelpers::AppendBoolean(any, value);
}
HRESULT QexPLMUloHelpers::AppendBoolean(QexUloAny& any, bool value) {
    return QexIVDUloHelpers::AppendBoolean(any, value);
}
// An integer argument is widened by the language before the call, so 3 arrives as 3.0 and is
// appended as a double, not as an integer.
HRESULT QexPLMUloHelpers::AppendDouble(QexUloAny& any, double value) {
    return QexIVDUloHelpers::AppendDouble(any, value);
}
// The parameter is an int, so the conversion happens at the call: 2.7 arrives as 2, and a 64-bit
// value is narrowed before the helper sees it.
HRESULT QexPLMUloHelpers::AppendInteger(QexUloAny& any, int value) {
    return QexIVDUloHelpers::AppendInteger(any, value);
}
HRESULT QexPLMUloHelpers::AppendString(QexUloAny& any, const QexUnicodeString& value) {
    return QexIVDUloHelpers::AppendString(any, value);
}
HRESULT QexPLMUloHelpers::AppendTime(QexUloAny& any, const QexTime& value) {
    return QexIVDUloHelpers::AppendTime(any, value);
}
// The single-value getters take an index and fill one variable; the forms without an index fill a
// whole container.
HRESULT QexPLMUloHelpers::GetBinary(const QexUloAny& any, QexBinary& out, int index) {
    return QexIVDUloHelpers::GetBinary(any, out, index);
}
HRESULT QexPLMUloHelpers::GetBinary(const QexUloAny& any, QexListValQexBinary& out) {
    return QexIVDUloHelpers::GetBinary(any, out);
}
HRESULT QexPLMUloHelpers::GetBinary(const QexUloAny& any, QexUloArray<QexBinary>& out) {
    return QexIVDUloHelpers::GetBinary(any, out);
}
// The out argument is a non-const reference, so it binds only to a variable of exactly this type.
// An unsigned char selects this form and a bool the next one, without the ambiguity of the append
// calls.
HRESULT QexPLMUloHelpers::GetBoolean(const QexUloAny& any, unsigned char& out, int index) {
    return QexIVDUloHelpers::GetBoolean(any, out, index);
}
HRESULT QexPLMUloHelpers::GetBoolean(const QexUloAny& any, bool& out, int index) {
    return QexIVDUloHelpers::GetBoolean(any, out, index);
}
HRESULT QexPLMUloHelpers::GetBoolean(const QexUloAny& any, QexListValQexBoolean& out) {
    return QexIVDUloHelpers::GetBoolean(any, out);
}
// Arrays of unsigned char and arrays of bool are unrelated types with no conversion between them,
// so each needs its own overload.
HRESULT QexPLMUloHelpers::GetBoolean(const QexUloAny& any, QexUloArray<unsigned char>& out) {
    return QexIVDUloHelpers::GetBoolean(any, out);
}
HRESULT QexPLMUloHelpers::GetBoolean(const QexUloAny& any, QexUloArray<bool>& out) {
    return QexIVDUloHelpers::GetBoolean(any, out);
}
HRESULT QexPLMUloHelpers::GetDouble(const QexUloAny& any, double& out, int index) {
    return QexIVDUloHelpers::GetDouble(any, out, index);
}
HRESULT QexPLMUloHelpers::GetDouble(const QexUloAny& any, QexRawColldouble& out) {
    return QexIVDUloHelpers::GetDouble(any, out);
}
HRESULT QexPLMUloHelpers::GetDouble(const QexUloAny& any, QexUloArray<double>& out) {
    return QexIVDUloHelpers::GetDouble(any, out);
}
// An enumeration can be read as its integer index or, in the next form, as its key string; the
// type of the out variable decides which. Reading needs no attribute, unlike SetEnum.
HRESULT QexPLMUloHelpers::GetEnum(const QexUloAny& any, int& out, int index) {
    return QexIVDUloHelpers::GetEnum(any, out, index);
}
HRESULT QexPLMUloHelpers::GetEnum(const QexUloAny& any, QexUloKeyString& out, int index) {
    return QexIVDUloHelpers::GetEnum(any, out, index);
}
// GetInteger fills the same collection type, so the compiler cannot notice if the wrong one of the
// two is called. Only the method name says whether enumeration indices or plain integers are
// wanted.
HRESULT QexPLMUloHelpers::GetEnum(const QexUloAny& any, QexRawCollint& out) {
    return QexIVDUloHelpers::GetEnum(any, out);
}
HRESULT QexPLMUloHelpers::GetEnum(const QexUloAny& any, QexUloArray<int>& out) {
    return QexIVDUloHelpers::GetEnum(any, out);
}
HRESULT QexPLMUloHelpers::GetEnum(const QexUloAny& any, QexUloArray<QexUloKeyString>& out) {
    return QexIVDUloHelpers::GetEnum(any, out);
}
HRESULT QexPLMUloHelpers::GetInteger(const QexUloAny& any, int& out, int index) {
    return QexIVDUloHelpers::GetInteger(any, out, index);
}
HRESULT QexPLMUloHelpers::GetInteger(const QexUloAny& any, QexRawCollint& out) {
    return QexIVDUloHelpers::GetInteger(any, out);
}
HRESULT QexPLMUloHelpers::GetInteger(const QexUloAny& any, QexUloArray<int>& out) {
    return QexIVDUloHelpers::GetInteger(any, out);
}
// The out variable must be a std::int64_t, which also holds results above 2147483647. SetInteger
// and AppendInteger take an int, so they are no way to write such a value back.
HRESULT QexPLMUloHelpers::GetLong(const QexUloAny& any, std::int64_t& out, int index) {
    return QexIVDUloHelpers::GetLong(any, out, index);
}
HRESULT QexPLMUloHelpers::GetString(const QexUloAny& any, QexUnicodeString& out, int index) {
    return QexIVDUloHelpers::GetString(any, out, index);
}
HRESULT QexPLMUloHelpers::GetString(const QexUloAny& any, QexListValQexUnicodeString& out) {
    return QexIVDUloHelpers::GetString(any, out);
}
HRESULT QexPLMUloHelpers::GetString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out) {
    return QexIVDUloHelpers::GetString(any, out);
}
// Strings have one more target than the other types, an ordered set. Changing the string getters
// therefore means keeping four forms in step, and the setters have the same four.
HRESULT QexPLMUloHelpers::GetString(const QexUloAny& any, QexUloOrderedOSet<QexUnicodeString>& out) {
    return QexIVDUloHelpers::GetString(any, out);
}
HRESULT QexPLMUloHelpers::GetTime(const QexUloAny& any, QexTime& out, int index) {
    return QexIVDUloHelpers::GetTime(any, out, index);
}
HRESULT QexPLMUloHelpers::GetTime(const QexUloAny& any, QexListValQexTime& out) {
    return QexIVDUloHelpers::GetTime(any, out);
}
HRESULT QexPLMUloHelpers::GetTime(const QexUloAny& any, QexUloArray<QexTime>& out) {
    return QexIVDUloHelpers::GetTime(any, out);
}
HRESULT QexPLMUloHelpers::SetBinary(QexUloAny& any, const QexBinary& value) {
    return QexIVDUloHelpers::SetBinary(any, value);
}
// Collection and array setters take the source by const reference, and no copy of it is made at
// this level.
HRESULT QexPLMUloHelpers::SetBinary(QexUloAny& any, const QexListValQexBinary& values) {
    return QexIVDUloHelpers::SetBinary(any, values);
}
HRESULT QexPLMUloHelpers::SetBinary(QexUloAny& any, const QexUloArray<QexBinary>& values) {
    return QexIVDUloHelpers::SetBinary(any, values);
}
HRESULT QexPLMUloHelpers::SetBoolean(QexUloAny& any, unsigned char value) {
    return QexIVDUloHelpers::SetBoolean(any, value);
}
// As with AppendBoolean, pass a real bool or unsigned char; an int literal fits both single-value
// forms equally well.
HRESULT QexPLMUloHelpers::SetBoolean(QexUloAny& any, bool value) {
    return QexIVDUloHelpers::SetBoolean(any, value);
}
HRESULT QexPLMUloHelpers::SetBoolean(QexUloAny& any, const QexListValQexBoolean& values) {
    return QexIVDUloHelpers::SetBoolean(any, values);
}
HRESULT QexPLMUloHelpers::SetBoolean(QexUloAny& any, const QexUloArray<unsigned char>& values) {
    return QexIVDUloHelpers::SetBoolean(any, values);
}
HRESULT QexPLMUloHelpers::SetBoolean(QexUloAny& any, const QexUloArray<bool>& values) {
    return QexIVDUloHelpers::SetBoolean(any, values);
}
HRESULT QexPLMUloHelpers::SetDouble(QexUloAny& any, double value) {
    return QexIVDUloHelpers::SetDouble(any, value);
}
HRESULT QexPLMUloHelpers::SetDouble(QexUloAny& any, const QexRawColldouble& values) {
    return QexIVDUloHelpers::SetDouble(any, values);
}
HRESULT QexPLMUloHelpers::SetDouble(QexUloAny& any, const QexUloArray<double>& values) {
    return QexIVDUloHelpers::SetDouble(any, values);
}
// Stores a plain integer even if the number is meant as an enumeration index. SetEnum is the call
// that stores a key together with its index.
HRESULT QexPLMUloHelpers::SetInteger(QexUloAny& any, int value) {
    return QexIVDUloHelpers::SetInteger(any, value);
}
HRESULT QexPLMUloHelpers::SetInteger(QexUloAny& any, const QexRawCollint& values) {
    return QexIVDUloHelpers::SetInteger(any, values);
}
HRESULT QexPLMUloHelpers::SetInteger(QexUloAny& any, const QexUloArray<int>& values) {
    return QexIVDUloHelpers::SetInteger(any, values);
}
HRESULT QexPLMUloHelpers::SetString(QexUloAny& any, const QexUnicodeString& value) {
    return QexIVDUloHelpers::SetString(any, value);
}
HRESULT QexPLMUloHelpers::SetString(QexUloAny& any, const QexListValQexUnicodeString& values) {
    return QexIVDUloHelpers::SetString(any, values);
}
HRESULT QexPLMUloHelpers::SetString(QexUloAny& any, const QexUloArray<QexUnicodeString>& values) {
    return QexIVDUloHelpers::SetString(any, values);
}
HRESULT QexPLMUloHelpers::SetString(QexUloAny& any, const QexUloOrderedOSet<QexUnicodeString>& values) {
    return QexIVDUloHelpers::SetString(any, values);
}
HRESULT QexPLMUloHelpers::SetTime(QexUloAny& any, const QexTime& value) {
    return QexIVDUloHelpers::SetTime(any, value);
}
HRESULT QexPLMUloHelpers::SetTime(QexUloAny& any, const QexListValQexTime& values) {
    return QexIVDUloHelpers::SetTime(any, values);
}
HRESULT QexPLMUloHelpers::SetTime(QexUloAny& any, const QexUloArray<QexTime>& values) {
    return QexIVDUloHelpers::SetTime(any, values);
}
