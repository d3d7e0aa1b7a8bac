#pragma once
// Typed access to any-values: single values at a 1-based index, whole lists, typed list setters.
//
// - Getters answer S_OK with the value; S_QEX_EMPTY_VALUE (0x00040B40) with nothing read for an empty
//   value (unset, or an empty value of a declared type); E_FAIL for a value of another kind; E_INVALIDARG
//   for an index of 0 or above the size.
// - List getters append every value, in order, to the output; an empty value appends nothing (S_OK).
// - List setters replace the value by a typed list (the list flag set even for zero or one element);
//   binaries make a list of any-values of binary elements.
// - Append on an unset value makes a typed list.
#include <cstdint>

#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexRawColl.h>
#include <qex/QexTime.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class QexIVDUloHelpers {
public:
    QexIVDUloHelpers() = delete;

    static HRESULT AppendBinary(QexUloAny& any, const QexBinary& value);
    static HRESULT AppendBoolean(QexUloAny& any, unsigned char value);
    static HRESULT AppendBoolean(QexUloAny& any, bool value);
    static HRESULT AppendDouble(QexUloAny& any, double value);
    static HRESULT AppendInteger(QexUloAny& any, int value);
    static HRESULT AppendString(QexUloAny& any, const QexUnicodeString& value);
    static HRESULT AppendTime(QexUloAny& any, const QexTime& value);

    static HRESULT GetBinary(const QexUloAny& any, QexBinary& out, int index);
    static HRESULT GetBinary(const QexUloAny& any, QexListValQexBinary& out);
    static HRESULT GetBinary(const QexUloAny& any, QexUloArray<QexBinary>& out);
    static HRESULT GetBoolean(const QexUloAny& any, unsigned char& out, int index);
    static HRESULT GetBoolean(const QexUloAny& any, bool& out, int index);
    static HRESULT GetBoolean(const QexUloAny& any, QexListValQexBoolean& out);
    static HRESULT GetBoolean(const QexUloAny& any, QexUloArray<unsigned char>& out);
    static HRESULT GetBoolean(const QexUloAny& any, QexUloArray<bool>& out);
    static HRESULT GetDouble(const QexUloAny& any, double& out, int index);
    static HRESULT GetDouble(const QexUloAny& any, QexRawColldouble& out);
    static HRESULT GetDouble(const QexUloAny& any, QexUloArray<double>& out);
    static HRESULT GetEnum(const QexUloAny& any, int& out, int index);
    static HRESULT GetEnum(const QexUloAny& any, QexUloKeyString& out, int index);
    static HRESULT GetEnum(const QexUloAny& any, QexRawCollint& out);
    static HRESULT GetEnum(const QexUloAny& any, QexUloArray<int>& out);
    static HRESULT GetEnum(const QexUloAny& any, QexUloArray<QexUloKeyString>& out);
    static HRESULT GetInteger(const QexUloAny& any, int& out, int index);
    static HRESULT GetInteger(const QexUloAny& any, QexRawCollint& out);
    static HRESULT GetInteger(const QexUloAny& any, QexUloArray<int>& out);
    static HRESULT GetLong(const QexUloAny& any, std::int64_t& out, int index);
    static HRESULT GetString(const QexUloAny& any, QexUnicodeString& out, int index);
    static HRESULT GetString(const QexUloAny& any, QexListValQexUnicodeString& out);
    static HRESULT GetString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out);
    static HRESULT GetString(const QexUloAny& any, QexUloOrderedOSet<QexUnicodeString>& out);
    static HRESULT GetTime(const QexUloAny& any, QexTime& out, int index);
    static HRESULT GetTime(const QexUloAny& any, QexListValQexTime& out);
    static HRESULT GetTime(const QexUloAny& any, QexUloArray<QexTime>& out);

    static HRESULT SetBinary(QexUloAny& any, const QexBinary& value);
    static HRESULT SetBinary(QexUloAny& any, const QexListValQexBinary& values);
    static HRESULT SetBinary(QexUloAny& any, const QexUloArray<QexBinary>& values);
    static HRESULT SetBoolean(QexUloAny& any, unsigned char value);
    static HRESULT SetBoolean(QexUloAny& any, bool value);
    static HRESULT SetBoolean(QexUloAny& any, const QexListValQexBoolean& values);
    static HRESULT SetBoolean(QexUloAny& any, const QexUloArray<unsigned char>& values);
    static HRESULT SetBoolean(QexUloAny& any, const QexUloArray<bool>& values);
    static HRESULT SetDouble(QexUloAny& any, double value);
    static HRESULT SetDouble(QexUloAny& any, const QexRawColldouble& values);
    static HRESULT SetDouble(QexUloAny& any, const QexUloArray<double>& values);
    static HRESULT SetInteger(QexUloAny& any, int value);
    static HRESULT SetInteger(QexUloAny& any, const QexRawCollint& values);
    static HRESULT SetInteger(QexUloAny& any, const QexUloArray<int>& values);
    static HRESULT SetString(QexUloAny& any, const QexUnicodeString& value);
    static HRESULT SetString(QexUloAny& any, const QexListValQexUnicodeString& values);
    static HRESULT SetString(QexUloAny& any, const QexUloArray<QexUnicodeString>& values);
    static HRESULT SetString(QexUloAny& any, const QexUloOrderedOSet<QexUnicodeString>& values);
    static HRESULT SetTime(QexUloAny& any, const QexTime& value);
    static HRESULT SetTime(QexUloAny& any, const QexListValQexTime& values);
    static HRESULT SetTime(QexUloAny& any, const QexUloArray<QexTime>& values);

    // Number of values: the elements of a list, 1 for another value, 0 when unset. Exactly S_OK.
    static HRESULT GetSize(const QexUloAny& any, int& size);
    // Single: kind 11 with element kind = kind; multi: an empty kind-8 list of that element kind.
    static HRESULT BuildEmptyTarget(QexUloKind kind, unsigned char multi, QexUloAny& out);
};
