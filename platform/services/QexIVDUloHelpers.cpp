/*
 * Moves values between QexUloAny and plain variables or collections. Small adapters give the
 * QexUloAny accessors one common shape, so that two templates can serve the collection overloads:
 * ReadAll walks the indices and appends to the target, WriteAll builds a separate list and
 * installs it once complete. The single-value overloads go through an adapter or straight to
 * QexUloAny. Reading into a collection adds to what it already holds, while writing from one
 * replaces the previous value.
 */
#include "QexIVDUloHelpers.h"

namespace {

// Number of values a list getter walks: elements of a list, 1 for a single set value.
int ValueCount(const QexUloAny& any) {
    // The list test comes first: a list answers with its own size, whatever IsUnset would say of
    // it.
    if (any.IsList())
        return any.GetSize();
    return any.IsUnset() ? 0 : 1;
}

// Appends every value read by get(any, value, index) to out.
template <class T, class List, class Get> HRESULT ReadAll(const QexUloAny& any, List& out, Get get) {
    // An unset value gives 0 here, so the loop does not run, out keeps its content and the result
    // is S_OK.
    const int n = ValueCount(any);
    // Indices start at 1: a list of three is read at 1, 2 and 3, and a single value at 1.
    for (int i = 1; i <= n; ++i) {
        // A fresh value on each turn, so nothing from an earlier element is carried into this one.
        T value{};
        const HRESULT hr = get(any, value, i);
        // Empty elements leave no gap: 5, empty, 7 appends 5 and 7, so positions in out need not
        // match the indices in any.
        if (hr == S_QEX_EMPTY_VALUE)
            continue;
        // Any other code ends the walk, even one that FAILED would not catch. Values appended
        // before it stay in out, so a caller that needs all or nothing has to read into a
        // temporary collection.
        if (hr != S_OK)
            return hr;
        out.Append(value);
    }
    return S_OK;
}

// Appends the values in the iteration order of the collection. The append argument must take the
// list first and the element second, and return an HRESULT.
template <class List, class Append>
HRESULT WriteAll(QexUloAny& any, QexUloKind kind, QexUloKind elementKind, const List& values, Append append) {
    // Built apart from any, so a failed append leaves any as it was. For an empty collection no
    // append runs and this default value itself becomes the result.
    QexUloAny list = QexUloAny::BuildDefaultValue(kind, elementKind, true);
    for (const auto& value : values) {
        const HRESULT hr = append(list, value);
        // Unlike the S_OK test in ReadAll, this lets other success codes pass; they are not
        // reported to the caller.
        if (FAILED(hr))
            return hr;
    }
    any = std::move(list);
    return S_OK;
}

// The adapters have distinct names because ReadAll and WriteAll deduce the type of the function
// passed to them, which an overloaded name would not allow.
HRESULT GetBool(const QexUloAny& any, bool& out, int index) {
    return any.GetBoolean(out, index);
}
// Goes through a bool, so out becomes exactly 0 or 1, and is left alone unless the result is S_OK.
HRESULT GetUChar(const QexUloAny& any, unsigned char& out, int index) {
    bool b = false;
    const HRESULT hr = any.GetBoolean(b, index);
    if (hr == S_OK)
        out = b ? 1 : 0;
    return hr;
}
HRESULT GetInt(const QexUloAny& any, int& out, int index) {
    return any.GetInteger(out, index);
}
HRESULT GetDbl(const QexUloAny& any, double& out, int index) {
    return any.GetDouble(out, index);
}
HRESULT GetStr(const QexUloAny& any, QexUnicodeString& out, int index) {
    return any.GetString(out, index);
}
HRESULT GetBin(const QexUloAny& any, QexBinary& out, int index) {
    return any.GetBinary(out, index);
}
// QexUloAny hands a time over as a count of seconds. The QexTime is made from it only on S_OK, so
// an empty or failed read leaves out untouched.
HRESULT GetTim(const QexUloAny& any, QexTime& out, int index) {
    std::int64_t s = 0;
    const HRESULT hr = any.GetTime(s, index);
    if (hr == S_OK)
        out = QexTime(s);
    return hr;
}
HRESULT GetEnumIndex(const QexUloAny& any, int& out, int index) {
    return any.GetEnum(out, index);
}
// Calls the same member name as GetEnumIndex; the type of out selects the overload that gives a
// key instead of an int.
HRESULT GetEnumKey(const QexUloAny& any, QexUloKeyString& out, int index) {
    return any.GetEnum(out, index);
}

HRESULT AppBin(QexUloAny& a, const QexBinary& v) {
    return a.AppendBinary(v);
}
HRESULT AppBool(QexUloAny& a, bool v) {
    return a.AppendBoolean(v);
}
HRESULT AppDbl(QexUloAny& a, double v) {
    return a.AppendDouble(v);
}
HRESULT AppInt(QexUloAny& a, int v) {
    return a.AppendInteger(v);
}
HRESULT AppStr(QexUloAny& a, const QexUnicodeString& v) {
    return a.AppendString(v);
}
// Counterpart of GetTim: the time is reduced to its seconds.
HRESULT AppTim(QexUloAny& a, const QexTime& v) {
    return a.AppendTime(v.GetSeconds());
}

// Ordered sets have no Append; they take Insert.
struct OrderedSetAppender {
    // A reference, so insertions reach the caller's set; the appender must not outlive that set.
    QexUloOrderedOSet<QexUnicodeString>& set;
    void Append(const QexUnicodeString& s) { set.Insert(s); }
};

} // namespace

// The Append functions extend any in place and return the code of QexUloAny, whereas the Set
// overloads for collections discard the previous content.
HRESULT QexIVDUloHelpers::AppendBinary(QexUloAny& any, const QexBinary& value) {
    return AppBin(any, value);
}
// Any nonzero byte counts as true: 2 is appended as true and comes back as 1 through the unsigned
// char getter.
HRESULT QexIVDUloHelpers::AppendBoolean(QexUloAny& any, unsigned char value) {
    return AppBool(any, value != 0);
}
HRESULT QexIVDUloHelpers::AppendBoolean(QexUloAny& any, bool value) {
    return AppBool(any, value);
}
HRESULT QexIVDUloHelpers::AppendDouble(QexUloAny& any, double value) {
    return AppDbl(any, value);
}
HRESULT QexIVDUloHelpers::AppendInteger(QexUloAny& any, int value) {
    return AppInt(any, value);
}
HRESULT QexIVDUloHelpers::AppendString(QexUloAny& any, const QexUnicodeString& value) {
    return AppStr(any, value);
}
HRESULT QexIVDUloHelpers::AppendTime(QexUloAny& any, const QexTime& value) {
    return AppTim(any, value);
}

// The single-value getters pass index on unchanged and return the code they get, S_QEX_EMPTY_VALUE
// included. Only the collection overloads skip that code, so compare with S_OK before using out.
HRESULT QexIVDUloHelpers::GetBinary(const QexUloAny& any, QexBinary& out, int index) {
    return GetBin(any, out, index);
}
// The element type is spelled out because ReadAll cannot deduce it from its arguments; the
// collection and getter types are deduced.
HRESULT QexIVDUloHelpers::GetBinary(const QexUloAny& any, QexListValQexBinary& out) {
    return ReadAll<QexBinary>(any, out, GetBin);
}
HRESULT QexIVDUloHelpers::GetBinary(const QexUloAny& any, QexUloArray<QexBinary>& out) {
    return ReadAll<QexBinary>(any, out, GetBin);
}
HRESULT QexIVDUloHelpers::GetBoolean(const QexUloAny& any, unsigned char& out, int index) {
    return GetUChar(any, out, index);
}
HRESULT QexIVDUloHelpers::GetBoolean(const QexUloAny& any, bool& out, int index) {
    return GetBool(any, out, index);
}
HRESULT QexIVDUloHelpers::GetBoolean(const QexUloAny& any, QexListValQexBoolean& out) {
    return ReadAll<unsigned char>(any, out, GetUChar);
}
HRESULT QexIVDUloHelpers::GetBoolean(const QexUloAny& any, QexUloArray<unsigned char>& out) {
    return ReadAll<unsigned char>(any, out, GetUChar);
}
HRESULT QexIVDUloHelpers::GetBoolean(const QexUloAny& any, QexUloArray<bool>& out) {
    return ReadAll<bool>(any, out, GetBool);
}
HRESULT QexIVDUloHelpers::GetDouble(const QexUloAny& any, double& out, int index) {
    return GetDbl(any, out, index);
}
HRESULT QexIVDUloHelpers::GetDouble(const QexUloAny& any, QexRawColldouble& out) {
    return ReadAll<double>(any, out, GetDbl);
}
HRESULT QexIVDUloHelpers::GetDouble(const QexUloAny& any, QexUloArray<double>& out) {
    return ReadAll<double>(any, out, GetDbl);
}
HRESULT QexIVDUloHelpers::GetEnum(const QexUloAny& any, int& out, int index) {
    return GetEnumIndex(any, out, index);
}
HRESULT QexIVDUloHelpers::GetEnum(const QexUloAny& any, QexUloKeyString& out, int index) {
    return GetEnumKey(any, out, index);
}
HRESULT QexIVDUloHelpers::GetEnum(const QexUloAny& any, QexRawCollint& out) {
    return ReadAll<int>(any, out, GetEnumIndex);
}
HRESULT QexIVDUloHelpers::GetEnum(const QexUloAny& any, QexUloArray<int>& out) {
    return ReadAll<int>(any, out, GetEnumIndex);
}
HRESULT QexIVDUloHelpers::GetEnum(const QexUloAny& any, QexUloArray<QexUloKeyString>& out) {
    return ReadAll<QexUloKeyString>(any, out, GetEnumKey);
}
HRESULT QexIVDUloHelpers::GetInteger(const QexUloAny& any, int& out, int index) {
    return GetInt(any, out, index);
}
HRESULT QexIVDUloHelpers::GetInteger(const QexUloAny& any, QexRawCollint& out) {
    return ReadAll<int>(any, out, GetInt);
}
HRESULT QexIVDUloHelpers::GetInteger(const QexUloAny& any, QexUloArray<int>& out) {
    return ReadAll<int>(any, out, GetInt);
}
// Calls QexUloAny directly; no collection overload here reads 64-bit integers, so there is no
// adapter to share.
HRESULT QexIVDUloHelpers::GetLong(const QexUloAny& any, std::int64_t& out, int index) {
    return any.GetLong(out, index);
}
HRESULT QexIVDUloHelpers::GetString(const QexUloAny& any, QexUnicodeString& out, int index) {
    return GetStr(any, out, index);
}
HRESULT QexIVDUloHelpers::GetString(const QexUloAny& any, QexListValQexUnicodeString& out) {
    return ReadAll<QexUnicodeString>(any, out, GetStr);
}
HRESULT QexIVDUloHelpers::GetString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out) {
    return ReadAll<QexUnicodeString>(any, out, GetStr);
}
HRESULT QexIVDUloHelpers::GetString(const QexUloAny& any, QexUloOrderedOSet<QexUnicodeString>& out) {
    // Needs a name: ReadAll takes its target by non-const reference, which a temporary could not
    // bind to.
    OrderedSetAppender appender{out};
    return ReadAll<QexUnicodeString>(any, appender, GetStr);
}
HRESULT QexIVDUloHelpers::GetTime(const QexUloAny& any, QexTime& out, int index) {
    return GetTim(any, out, index);
}
HRESULT QexIVDUloHelpers::GetTime(const QexUloAny& any, QexListValQexTime& out) {
    return ReadAll<QexTime>(any, out, GetTim);
}
HRESULT QexIVDUloHelpers::GetTime(const QexUloAny& any, QexUloArray<QexTime>& out) {
    return ReadAll<QexTime>(any, out, GetTim);
}

// The single-value setters return a fixed S_OK, while the collection overloads can return the
// failure of an append.
HRESULT QexIVDUloHelpers::SetBinary(QexUloAny& any, const QexBinary& value) {
    any.SetBinary(value);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetBinary(QexUloAny& any, const QexListValQexBinary& values) {
    return WriteAll(any, QexUloKind_Binary, QexUloKind_Unset, values, AppBin);
}
HRESULT QexIVDUloHelpers::SetBinary(QexUloAny& any, const QexUloArray<QexBinary>& values) {
    return WriteAll(any, QexUloKind_Binary, QexUloKind_Unset, values, AppBin);
}
HRESULT QexIVDUloHelpers::SetBoolean(QexUloAny& any, unsigned char value) {
    any.SetBoolean(value != 0);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetBoolean(QexUloAny& any, bool value) {
    any.SetBoolean(value);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetBoolean(QexUloAny& any, const QexListValQexBoolean& values) {
    // The lambda makes the nonzero test explicit: elements 0, 1 and 2 are appended as false, true
    // and true.
    return WriteAll(any, QexUloKind_Boolean, QexUloKind_Unset, values,
                    [](QexUloAny& a, unsigned char v) { return AppBool(a, v != 0); });
}
HRESULT QexIVDUloHelpers::SetBoolean(QexUloAny& any, const QexUloArray<unsigned char>& values) {
    return WriteAll(any, QexUloKind_Boolean, QexUloKind_Unset, values,
                    [](QexUloAny& a, unsigned char v) { return AppBool(a, v != 0); });
}
HRESULT QexIVDUloHelpers::SetBoolean(QexUloAny& any, const QexUloArray<bool>& values) {
    // The elements are already bool, so AppBool serves without a wrapper.
    return WriteAll(any, QexUloKind_Boolean, QexUloKind_Unset, values, AppBool);
}
HRESULT QexIVDUloHelpers::SetDouble(QexUloAny& any, double value) {
    any.SetDouble(value);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetDouble(QexUloAny& any, const QexRawColldouble& values) {
    return WriteAll(any, QexUloKind_Double, QexUloKind_Unset, values, AppDbl);
}
HRESULT QexIVDUloHelpers::SetDouble(QexUloAny& any, const QexUloArray<double>& values) {
    return WriteAll(any, QexUloKind_Double, QexUloKind_Unset, values, AppDbl);
}
HRESULT QexIVDUloHelpers::SetInteger(QexUloAny& any, int value) {
    any.SetInteger(value);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetInteger(QexUloAny& any, const QexRawCollint& values) {
    return WriteAll(any, QexUloKind_Integer, QexUloKind_Unset, values, AppInt);
}
HRESULT QexIVDUloHelpers::SetInteger(QexUloAny& any, const QexUloArray<int>& values) {
    return WriteAll(any, QexUloKind_Integer, QexUloKind_Unset, values, AppInt);
}
HRESULT QexIVDUloHelpers::SetString(QexUloAny& any, const QexUnicodeString& value) {
    any.SetString(value);
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetString(QexUloAny& any, const QexListValQexUnicodeString& values) {
    return WriteAll(any, QexUloKind_String, QexUloKind_Unset, values, AppStr);
}
HRESULT QexIVDUloHelpers::SetString(QexUloAny& any, const QexUloArray<QexUnicodeString>& values) {
    return WriteAll(any, QexUloKind_String, QexUloKind_Unset, values, AppStr);
}
HRESULT QexIVDUloHelpers::SetString(QexUloAny& any, const QexUloOrderedOSet<QexUnicodeString>& values) {
    // The list takes the set's iteration order. No wrapper is needed in this direction, since
    // WriteAll only iterates over the set.
    return WriteAll(any, QexUloKind_String, QexUloKind_Unset, values, AppStr);
}
HRESULT QexIVDUloHelpers::SetTime(QexUloAny& any, const QexTime& value) {
    any.SetTime(value.GetSeconds());
    return S_OK;
}
HRESULT QexIVDUloHelpers::SetTime(QexUloAny& any, const QexListValQexTime& values) {
    // Times are the one case here that names an element kind; the other collection setters pass
    // QexUloKind_Unset.
    return WriteAll(any, QexUloKind_Time, QexUloKind_Date, values, AppTim);
}
HRESULT QexIVDUloHelpers::SetTime(QexUloAny& any, const QexUloArray<QexTime>& values) {
    return WriteAll(any, QexUloKind_Time, QexUloKind_Date, values, AppTim);
}

HRESULT QexIVDUloHelpers::GetSize(const QexUloAny& any, int& size) {
    // The same count that ReadAll walks. Empty elements are included, so a collection read can
    // append fewer values than this size.
    size = ValueCount(any);
    return S_OK;
}

HRESULT QexIVDUloHelpers::BuildEmptyTarget(QexUloKind kind, unsigned char multi, QexUloAny& out) {
    // Any nonzero multi is passed on as true, and the previous value of out is replaced.
    out = QexUloAny::BuildEmptyTarget(kind, multi != 0);
    return S_OK;
}
