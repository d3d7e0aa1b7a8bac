/*
 * Keeps an attribute value as an any-value beside its type code and its list and set flags.
 * Setters wrap their input, element by element for lists, and pass it to Hold, which stores data
 * and flags together. Getters check type and state first, then unwrap through the Read overload
 * chosen by the output type. List getters walk the value with Count and Element, which make a
 * single value look like a list of one.
 */
#include "QexPLMAttributeValue.h"

namespace {
// Starts from an explicit empty list, so empty input still gives a list value. That value counts
// as set, and its list getter answers S_OK with no elements, unlike an unset value, which gives
// E_FAIL.
template <class List, class Make> QexUloAny ListOf(const List& values, Make make) {
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List);
    for (const auto& v : values)
        list.Append(make(v));
    return list;
}
} // namespace

// _set stays false and _data stays as constructed, so the type and shape can be asked for but each
// getter fails until a setter runs.
QexPLMAttributeValue QexPLMAttributeValue::Unset(int type, bool list) {
    QexPLMAttributeValue v;
    v._type = type;
    v._list = list;
    return v;
}

// Replaces type and shape along with the data: a value made by Unset(kString, true) becomes a
// single integer after SetInteger(5). The type given by Unset does not restrict later setters.
void QexPLMAttributeValue::Hold(int type, bool list, QexUloAny data) {
    _type = type;
    _list = list;
    _set = true;
    _data = std::move(data);
}

// Gives the upper bound of the 1-based getter loops: 0 when unset, 1 for a single value, 3 for a
// list of three.
int QexPLMAttributeValue::Count() const {
    if (!_set)
        return 0;
    return _list ? _data.GetSize() : 1;
}

HRESULT QexPLMAttributeValue::Element(int i, QexUloAny& out) const {
    if (!_set)
        return E_FAIL;
    // The index is not looked at for a single value; Count keeps the loops to i = 1 there.
    if (!_list) {
        out = _data;
        return S_OK;
    }
    return _data.GetElement(i, out);
}

void QexPLMAttributeValue::SetString(const QexUnicodeString& value) {
    QexUloAny a;
    a.SetString(value);
    Hold(kString, false, a);
}
void QexPLMAttributeValue::SetInteger(int value) {
    QexUloAny a;
    a.SetInteger(value);
    Hold(kInteger, false, a);
}
void QexPLMAttributeValue::SetDouble(double value) {
    QexUloAny a;
    a.SetDouble(value);
    Hold(kDouble, false, a);
}
// Shares kDouble with SetDouble, so the type code does not tell the two apart. Without text, unit
// and dimension, ToAny yields a plain double, the same form SetDouble stores.
void QexPLMAttributeValue::SetRichDouble(const QexPLMAttributeRichDouble& value) {
    Hold(kDouble, false, value.ToAny());
}
void QexPLMAttributeValue::SetBoolean(bool value) {
    QexUloAny a;
    a.SetBoolean(value);
    Hold(kBoolean, false, a);
}
void QexPLMAttributeValue::SetTime(const QexTime& value) {
    QexUloAny a;
    // Only the seconds are kept; Read rebuilds the QexTime from them.
    a.SetTime(value.GetSeconds());
    Hold(kDate, false, a);
}
void QexPLMAttributeValue::SetBinary(const QexBinary& value) {
    QexUloAny a;
    a.SetBinary(value);
    Hold(kBinary, false, a);
}
void QexPLMAttributeValue::SetEnum(const QexPLMAttributeEnumValue& value) {
    QexUloAny a;
    a.SetEnum(value.key, value.value);
    Hold(kEnum, false, a);
}

void QexPLMAttributeValue::SetStrings(const QexListValQexUnicodeString& values) {
    Hold(kString, true, ListOf(values, [](const QexUnicodeString& s) {
             QexUloAny a;
             a.SetString(s);
             return a;
         }));
}
void QexPLMAttributeValue::SetIntegers(const QexRawCollint& values) {
    Hold(kInteger, true, ListOf(values, [](int x) {
             QexUloAny a;
             a.SetInteger(x);
             return a;
         }));
}
void QexPLMAttributeValue::SetDoubles(const QexRawColldouble& values) {
    Hold(kDouble, true, ListOf(values, [](double x) {
             QexUloAny a;
             a.SetDouble(x);
             return a;
         }));
}
// Each element picks its own form, so one list can mix plain doubles and maps. GetDoubles and
// GetRichDoubles both read such a list.
void QexPLMAttributeValue::SetRichDoubles(const QexUloArray<QexPLMAttributeRichDouble>& values) {
    Hold(kDouble, true, ListOf(values, [](const QexPLMAttributeRichDouble& r) { return r.ToAny(); }));
}
void QexPLMAttributeValue::SetBooleans(const QexListValQexBoolean& values) {
    Hold(kBoolean, true, ListOf(values, [](unsigned char b) {
             QexUloAny a;
             // Any non-zero byte becomes true, so 2 stored here reads back as 1 from GetBooleans.
             a.SetBoolean(b != 0);
             return a;
         }));
}
void QexPLMAttributeValue::SetTimes(const QexListValQexTime& values) {
    Hold(kDate, true, ListOf(values, [](const QexTime& t) {
             QexUloAny a;
             a.SetTime(t.GetSeconds());
             return a;
         }));
}
void QexPLMAttributeValue::SetBinaries(const QexListValQexBinary& values) {
    Hold(kBinary, true, ListOf(values, [](const QexBinary& b) {
             QexUloAny a;
             a.SetBinary(b);
             return a;
         }));
}
void QexPLMAttributeValue::SetEnums(const QexUloArray<QexPLMAttributeEnumValue>& values) {
    Hold(kEnum, true, ListOf(values, [](const QexPLMAttributeEnumValue& e) {
             QexUloAny a;
             a.SetEnum(e.key, e.value);
             return a;
         }));
}

namespace {
// The Read overloads compare with S_OK instead of using SUCCEEDED, so another success code such as
// S_FALSE also ends as E_FAIL.
HRESULT Read(const QexUloAny& a, QexUnicodeString& out) {
    return a.GetString(out) == S_OK ? S_OK : E_FAIL;
}
HRESULT Read(const QexUloAny& a, int& out) {
    return a.GetInteger(out) == S_OK ? S_OK : E_FAIL;
}
HRESULT Read(const QexUloAny& a, QexPLMAttributeRichDouble& out) {
    return QexPLMAttributeRichDouble::FromAny(a, out) ? S_OK : E_FAIL;
}
// Goes through the rich form so that a map is accepted too: "val" 2.5 with unit "mm" gives 2.5 and
// the unit is dropped. The rich overload must stay declared above this one for the call to
// compile.
HRESULT Read(const QexUloAny& a, double& out) {
    QexPLMAttributeRichDouble r;
    if (FAILED(Read(a, r)))
        return E_FAIL;
    out = r.GetDouble();
    return S_OK;
}
HRESULT Read(const QexUloAny& a, bool& out) {
    return a.GetBoolean(out) == S_OK ? S_OK : E_FAIL;
}
// Serves the boolean lists, whose elements are bytes. It needs the bool overload above it and
// yields exactly 1 or 0.
HRESULT Read(const QexUloAny& a, unsigned char& out) {
    bool b = false;
    if (FAILED(Read(a, b)))
        return E_FAIL;
    out = b ? 1 : 0;
    return S_OK;
}
HRESULT Read(const QexUloAny& a, QexTime& out) {
    std::int64_t s = 0;
    if (a.GetTime(s) != S_OK)
        return E_FAIL;
    out = QexTime(s);
    return S_OK;
}
HRESULT Read(const QexUloAny& a, QexBinary& out) {
    return a.GetBinary(out) == S_OK ? S_OK : E_FAIL;
}
HRESULT Read(const QexUloAny& a, QexPLMAttributeEnumValue& out) {
    // Value and key come from two overloads of GetEnum, and both must answer S_OK.
    if (a.GetEnum(out.value) != S_OK || a.GetEnum(out.key) != S_OK)
        return E_FAIL;
    return S_OK;
}
} // namespace

// Defines a single getter and a list getter for one type code. The single one refuses any list,
// even one of a single element, while the list one accepts both shapes. Elements gather in a local
// list and out is assigned last, so one unreadable element fails the whole call and leaves out as
// it was. T needs a Read overload, and ListT needs Append and copying.
#define QEX_ATTRIBUTE_VALUE_GETTERS(Single, List, T, ListT, TypeCode)                                        \
    HRESULT QexPLMAttributeValue::Single(T& out) const {                                                     \
        if (_type != TypeCode || !_set || _list)                                                             \
            return E_FAIL;                                                                                   \
        return Read(_data, out);                                                                             \
    }                                                                                                        \
    HRESULT QexPLMAttributeValue::List(ListT& out) const {                                                   \
        if (_type != TypeCode || !_set)                                                                      \
            return E_FAIL;                                                                                   \
        ListT values;                                                                                        \
        for (int i = 1; i <= Count(); ++i) {                                                                 \
            QexUloAny element;                                                                               \
            T value{};                                                                                       \
            if (FAILED(Element(i, element)) || FAILED(Read(element, value)))                                 \
                return E_FAIL;                                                                               \
            values.Append(value);                                                                            \
        }                                                                                                    \
        out = values;                                                                                        \
        return S_OK;                                                                                         \
    }

// GetDouble and GetRichDouble, with their list forms, are all bound to kDouble; they differ in the
// Read overload and so in whether text, unit and dimension survive.
QEX_ATTRIBUTE_VALUE_GETTERS(GetString, GetStringValues, QexUnicodeString, QexListValQexUnicodeString, kString)
QEX_ATTRIBUTE_VALUE_GETTERS(GetInteger, GetIntegers, int, QexRawCollint, kInteger)
QEX_ATTRIBUTE_VALUE_GETTERS(GetDouble, GetDoubles, double, QexRawColldouble, kDouble)
QEX_ATTRIBUTE_VALUE_GETTERS(GetRichDouble, GetRichDoubles, QexPLMAttributeRichDouble,
                            QexUloArray<QexPLMAttributeRichDouble>, kDouble)
QEX_ATTRIBUTE_VALUE_GETTERS(GetTime, GetTimes, QexTime, QexListValQexTime, kDate)
QEX_ATTRIBUTE_VALUE_GETTERS(GetBinary, GetBinaries, QexBinary, QexListValQexBinary, kBinary)
QEX_ATTRIBUTE_VALUE_GETTERS(GetEnum, GetEnums, QexPLMAttributeEnumValue,
                            QexUloArray<QexPLMAttributeEnumValue>, kEnum)

HRESULT QexPLMAttributeValue::GetBoolean(bool& out) const {
    if (_type != kBoolean || !_set || _list)
        return E_FAIL;
    return Read(_data, out);
}
// Written out by hand because the list holds unsigned char while GetBoolean gives bool, and the
// macro uses one T for both. It keeps the macro's rules: a single value gives one element, and a
// failure leaves out unchanged.
HRESULT QexPLMAttributeValue::GetBooleans(QexListValQexBoolean& out) const {
    if (_type != kBoolean || !_set)
        return E_FAIL;
    QexListValQexBoolean values;
    for (int i = 1; i <= Count(); ++i) {
        QexUloAny element;
        unsigned char b = 0;
        if (FAILED(Element(i, element)) || FAILED(Read(element, b)))
            return E_FAIL;
        values.Append(b);
    }
    out = values;
    return S_OK;
}
