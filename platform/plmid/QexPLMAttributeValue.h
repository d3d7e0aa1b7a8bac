#pragma once
// One typed attribute value: its type (the attribute type codes: 0 string, 1 integer, 2 binary, 3 double,
// 4 date, 5 boolean, 8 enumeration, 20 none), single or list, set or unset. Doubles may be rich doubles
// (entered text, unit, dimension). Typed getters answer E_FAIL for another type or shape and for an unset
// value.
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMAttributeRichDouble.h>
#include <qex/QexRawColl.h>
#include <qex/QexTime.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

struct QexPLMAttributeEnumValue {
    int value = 0;
    QexUloKeyString key;
    friend bool operator==(const QexPLMAttributeEnumValue&, const QexPLMAttributeEnumValue&) = default;
};

class QexPLMAttributeValue {
public:
    static constexpr int kString = 0, kInteger = 1, kBinary = 2, kDouble = 3, kDate = 4, kBoolean = 5,
                         kEnum = 8, kNone = 20;

    // Unset, of no type.
    QexPLMAttributeValue() = default;
    // Unset, of a type, single or list.
    static QexPLMAttributeValue Unset(int type, bool list);

    int GetType() const { return _type; }
    bool IsList() const { return _list; }
    bool IsSet() const { return _set; }
    bool IsUnsetOrEmptyList() const { return !_set || (_list && _data.GetSize() == 0); }
    // The value's own any-value form: the value, a list of any-values, or unset.
    const QexUloAny& GetAny() const { return _data; }

    void SetString(const QexUnicodeString& value);
    void SetInteger(int value);
    void SetDouble(double value);
    void SetRichDouble(const QexPLMAttributeRichDouble& value);
    void SetBoolean(bool value);
    void SetTime(const QexTime& value);
    void SetBinary(const QexBinary& value);
    void SetEnum(const QexPLMAttributeEnumValue& value);
    void SetStrings(const QexListValQexUnicodeString& values);
    void SetIntegers(const QexRawCollint& values);
    void SetDoubles(const QexRawColldouble& values);
    void SetRichDoubles(const QexUloArray<QexPLMAttributeRichDouble>& values);
    void SetBooleans(const QexListValQexBoolean& values);
    void SetTimes(const QexListValQexTime& values);
    void SetBinaries(const QexListValQexBinary& values);
    void SetEnums(const QexUloArray<QexPLMAttributeEnumValue>& values);

    HRESULT GetString(QexUnicodeString& out) const;
    HRESULT GetInteger(int& out) const;
    // The double of a plain or rich double.
    HRESULT GetDouble(double& out) const;
    HRESULT GetRichDouble(QexPLMAttributeRichDouble& out) const;
    HRESULT GetBoolean(bool& out) const;
    HRESULT GetTime(QexTime& out) const;
    HRESULT GetBinary(QexBinary& out) const;
    HRESULT GetEnum(QexPLMAttributeEnumValue& out) const;
    // List getters replace out; a single value gives a list of one.
    HRESULT GetStringValues(QexListValQexUnicodeString& out) const;
    HRESULT GetIntegers(QexRawCollint& out) const;
    HRESULT GetDoubles(QexRawColldouble& out) const;
    HRESULT GetRichDoubles(QexUloArray<QexPLMAttributeRichDouble>& out) const;
    HRESULT GetBooleans(QexListValQexBoolean& out) const;
    HRESULT GetTimes(QexListValQexTime& out) const;
    HRESULT GetBinaries(QexListValQexBinary& out) const;
    HRESULT GetEnums(QexUloArray<QexPLMAttributeEnumValue>& out) const;

    friend bool operator==(const QexPLMAttributeValue& a, const QexPLMAttributeValue& b) {
        return a._type == b._type && a._list == b._list && a._set == b._set && a._data == b._data;
    }

private:
    void Hold(int type, bool list, QexUloAny data);
    // Element i (1-based) of the held values.
    HRESULT Element(int i, QexUloAny& out) const;
    int Count() const;

    int _type = kNone;
    bool _list = false;
    bool _set = false;
    QexUloAny _data; // the value or values; rich doubles in their any-value form
};
