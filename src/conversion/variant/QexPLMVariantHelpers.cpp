/*
 * Builds VARIANTs from program values and reads them back singly, by position or as lists, and
 * also copies, measures, classifies and prints them. Scalar setters need a target without a value,
 * so Init comes before the first SetValue; list setters also take a target that is already an
 * array and free its old contents. Readers expand an array into temporary element VARIANTs, check
 * the type codes and then apply one small reader for each kind of value. A migration switch, asked
 * at each use, selects the array code and the clearing rule and makes SetValue refuse binaries.
 */
#include "QexPLMVariantHelpers.h"

#include <cmath>
#include <memory>
#include <vector>

#include <havrel/QexPLMAdpAPIMigration.h>
#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexVariantArrays.h>
#include <qex/QexVariantBuilders.h>

namespace {

// One message covers both causes, because a type code left over in memory that was never
// initialised looks the same as a real value.
constexpr const char* kSecondCall =
    "second call to SetValue (or QexPLMVariantHelpers::Init not called before)";
// Doubles hold every integer up to 2^53 exactly; times beyond are refused rather than rounded.
constexpr double kExactLimit = 9007199254740992.0;

bool Migration() {
    return QexPLMAdpAPIMigration::QexVariantMigration() != 0;
}

// New arrays get the code of the current setting. PrepareArray accepts both codes, so a target
// marked under the other setting can still be refilled.
VARTYPE ArrayCode() {
    return Migration() ? VT_SAFEARRAY : VT_ARRAY;
}

// Returns the code it is given, so a caller can report and return in one statement. The line
// number raised is the one in here, so the message is what tells the callers apart.
HRESULT Report(const char* message, HRESULT hr) {
    QexAssertionFailed(message, __FILE__, __LINE__);
    return hr;
}

// The codes below 2 are VT_EMPTY and VT_NULL, which own nothing and may be written over.
bool HasValue(const tagVARIANT& v) {
    return v.vt >= 2;
}

// Text is left out on purpose: the positional GetIntValue adds VT_BSTR itself, while the list form
// refuses it.
bool IsIntCode(VARTYPE vt) {
    return vt == VT_I4 || vt == VT_I2 || vt == VT_UI1;
}
bool IsDoubleCode(VARTYPE vt) {
    return vt == VT_R8 || vt == VT_R4;
}

// The temporary array of the elements of an array VARIANT, cleared by the current rule on scope exit.
class Elements {
public:
    // A null array is recorded as a failure with a count of 0, so callers must look at Result
    // before they use an element.
    explicit Elements(const tagVARIANT& v) {
        if (v.parray)
            _hr = ConvertToVariantArray(v.parray, _tab, _count);
        else
            _hr = E_INVALIDARG;
    }
    // The contents are cleared before the table that holds them is deleted.
    ~Elements() {
        QexVariantClearTab(_tab, _count, Migration());
        delete[] _tab;
    }
    // A copy would clear and delete the same table a second time.
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    HRESULT Result() const { return _hr; }
    int Count() const { return _count; }
    // There is no bounds check, so callers compare the index with Count first. The reference is
    // valid while this object lives.
    const tagVARIANT& operator[](int i) const { return _tab[i]; }

private:
    tagVARIANT* _tab = nullptr;
    int _count = 0;
    HRESULT _hr = S_OK;
};

// Narrower integers are widened, so a VT_UI1 of 200 gives 200. A text must scan as a 32-bit
// integer: "42" gives 42, and a text that does not scan fails and leaves out as it was.
HRESULT IntOf(const tagVARIANT& v, int& out) {
    switch (v.vt) {
    case VT_I4:
        out = v.lVal;
        return S_OK;
    case VT_I2:
        out = v.iVal;
        return S_OK;
    case VT_UI1:
        out = v.bVal;
        return S_OK;
    case VT_BSTR: {
        QexUnicodeString text;
        std::int32_t value = 0;
        if (FAILED(QexBSTRToText(v.bstrVal, text)) || !QexPLMNumberText::ScanInt32(text.str(), value))
            return E_FAIL;
        out = value;
        return S_OK;
    }
    default:
        return E_FAIL;
    }
}

// A float is widened as it stands, so 0.1f comes back as about 0.1000000015. Integer codes are
// refused, not converted.
HRESULT DoubleOf(const tagVARIANT& v, double& out) {
    if (v.vt == VT_R8)
        out = v.dblVal;
    else if (v.vt == VT_R4)
        out = v.fltVal;
    else
        return E_FAIL;
    return S_OK;
}

// The range test comes before the cast because converting a NaN or an oversized double to an
// integer is undefined. A fraction is cut off towards zero, so 12.9 gives 12 seconds.
HRESULT TimeOf(const tagVARIANT& v, QexTime& out) {
    if (v.vt != VT_DATE || !std::isfinite(v.date) || std::fabs(v.date) > kExactLimit)
        return E_FAIL;
    out = QexTime(static_cast<std::int64_t>(v.date));
    return S_OK;
}

// The two failures have different codes: a value that is not text gives E_FAIL, a text that cannot
// be converted gives E_UNEXPECTED. Finish passes that difference on.
HRESULT StringOf(const tagVARIANT& v, QexUnicodeString& out) {
    if (v.vt != VT_BSTR)
        return E_FAIL;
    return SUCCEEDED(QexBSTRToText(v.bstrVal, out)) ? S_OK : E_UNEXPECTED;
}

// The binary a binary VARIANT points to, or one a code-12 element refers to; none is an empty binary.
HRESULT BinaryOf(const tagVARIANT& v, QexBinary& out) {
    const tagVARIANT* target = &v;
    if (v.vt == VT_VARIANT) {
        target = v.pvarVal;
        if (!target) {
            out = QexBinary();
            return S_OK;
        }
    }
    if (target->vt == VT_EMPTY) {
        out = QexBinary();
        return S_OK;
    }
    // One reference is followed and no more, so a reference to another reference ends here.
    if (target->vt != VT_BINARY)
        return E_UNEXPECTED;
    // SetValue stores an empty binary as a null pointer, which is why null reads back as empty and
    // is not an error.
    out = target->pBinary ? *target->pBinary : QexBinary();
    return S_OK;
}

// Reads one value of a scalar (index 1 only) or of an array (the first element's code for all).
template <class T, class Read, class Accepts>
HRESULT ReadOne(const tagVARIANT& v, T& out, int index, Accepts accepts, Read read, bool anyIndexForText) {
    if (!QexVariantIsArray(v.vt)) {
        if (!accepts(v.vt))
            return E_FAIL;
        // With anyIndexForText a scalar text ignores the position: GetIntValue of "7" at index 3
        // gives 7, while a VT_I4 at index 3 gives E_INVALIDARG.
        if (index != 1 && !(anyIndexForText && v.vt == VT_BSTR))
            return E_INVALIDARG;
        return read(v, out);
    }
    if (!v.parray)
        return E_INVALIDARG;
    Elements elements(v);
    // Positions run from 1 to the count: with three elements 1, 2 and 3 pass, while 0 and 4 are
    // refused. An empty array has no valid position.
    if (FAILED(elements.Result()) || elements.Count() == 0 || index < 1 || index > elements.Count())
        return E_INVALIDARG;
    // The first element and the requested one are the two looked at here; ReadAll is the reader
    // that checks the whole array.
    const VARTYPE first = elements[0].vt;
    if (!accepts(first))
        return E_FAIL;
    // A mixed array would have a member of another kind read: refuse it.
    if (elements[index - 1].vt != first)
        return E_UNEXPECTED;
    return read(elements[index - 1], out);
}

// Success codes pass through unchanged. E_INVALIDARG and E_UNEXPECTED keep their meaning for the
// caller, and other failures are folded into E_FAIL after the message is raised.
HRESULT Finish(HRESULT hr, const char* message) {
    if (SUCCEEDED(hr))
        return hr;
    QexAssertionFailed(message, __FILE__, __LINE__);
    return hr == E_INVALIDARG || hr == E_UNEXPECTED ? hr : E_FAIL;
}

// Values are appended to the caller's list, so it should be empty on entry: with one value already
// there and three elements read, the size is 4 against 3 and the result is E_FAIL. When an element
// fails, the values read before it stay in the list.
template <class List, class T, class Read, class Accepts>
HRESULT ReadAll(const tagVARIANT& v, List& out, Accepts accepts, Read read, const char* message) {
    // No value reads as no elements, which is a success; an array code with a null array is
    // treated the same way below.
    if (!HasValue(v))
        return S_OK;
    if (!QexVariantIsArray(v.vt))
        return Report(message, E_FAIL);
    if (!v.parray)
        return S_OK;
    Elements elements(v);
    if (FAILED(elements.Result()))
        return Report(message, E_FAIL);
    const VARTYPE first = elements.Count() ? elements[0].vt : VT_EMPTY;
    for (int i = 0; i < elements.Count(); ++i) {
        // Being acceptable is not enough, the codes must also be equal: VT_I4, VT_I4, VT_I2 fails
        // at the third element although each one is an integer code.
        if (!accepts(elements[i].vt) || elements[i].vt != first)
            return Report(message, E_UNEXPECTED);
        T value{};
        const HRESULT hr = read(elements[i], value);
        if (FAILED(hr))
            return Report(message, E_UNEXPECTED);
        out.Append(value);
    }
    // A list that held values on entry does not mirror the array.
    return out.Size() == elements.Count() ? S_OK : E_FAIL;
}

// Gives an empty target the array code, or frees the array of an array target.
HRESULT PrepareArray(tagVARIANT& out) {
    if (!HasValue(out)) {
        out.vt = ArrayCode();
        out.parray = nullptr;
        return S_OK;
    }
    // The list writers set just parray after this, so they depend on vt holding an array code when
    // it returns.
    if (out.vt == VT_ARRAY || out.vt == VT_SAFEARRAY) {
        FreeVariantSafeArray(out);
        return S_OK;
    }
    return Report(kSecondCall, E_FAIL);
}

// T selects the BuildSafeArrayVariant overload and so the element code of the array. An empty list
// is a success that leaves an empty target marked as an array with a null pointer, which is
// different from VT_EMPTY.
template <class T, class List> HRESULT WriteTyped(const List& values, tagVARIANT& out) {
    HRESULT hr = PrepareArray(out);
    if (FAILED(hr) || values.Size() == 0)
        return hr;
    std::vector<T> buffer;
    buffer.reserve(static_cast<std::size_t>(values.Size()));
    for (const auto& value : values)
        buffer.push_back(static_cast<T>(value));
    SAFEARRAY* array = nullptr;
    // std::vector<bool> packs its values into bits and has no bool pointer to offer, so the flags
    // are copied into a plain array first.
    if constexpr (std::is_same_v<T, bool>) {
        std::unique_ptr<bool[]> flags(new bool[buffer.size()]);
        for (std::size_t i = 0; i < buffer.size(); ++i)
            flags[i] = buffer[i];
        array = BuildSafeArrayVariant(flags.get(), static_cast<int>(buffer.size()));
    } else {
        array = BuildSafeArrayVariant(buffer.data(), static_cast<int>(buffer.size()));
    }
    if (!array)
        return E_FAIL;
    // From here on the array belongs to out and is freed with it.
    out.parray = array;
    return S_OK;
}

// Elements built as VARIANTs of their own (times, and the binaries code-12 elements refer to).
class TemporaryVariants {
public:
    // Each item is made empty up front for two reasons: SetValue refuses a target that has a
    // value, and the destructor clears the whole table even when filling stopped halfway.
    explicit TemporaryVariants(std::size_t n) : _items(n) {
        for (tagVARIANT& v : _items)
            VariantInit(&v);
    }
    ~TemporaryVariants() {
        for (tagVARIANT& v : _items)
            VariantClear(&v);
    }
    TemporaryVariants(const TemporaryVariants&) = delete;
    TemporaryVariants& operator=(const TemporaryVariants&) = delete;
    tagVARIANT* data() { return _items.data(); }
    tagVARIANT& operator[](std::size_t i) { return _items[i]; }

private:
    std::vector<tagVARIANT> _items;
};

// The target is prepared before the times are checked. A time that SetValue refuses, such as a
// negative one, therefore fails the call after the target's previous array has been freed.
template <class List> HRESULT WriteTimes(const List& values, tagVARIANT& out) {
    HRESULT hr = PrepareArray(out);
    if (FAILED(hr) || values.Size() == 0)
        return hr;
    TemporaryVariants times(static_cast<std::size_t>(values.Size()));
    std::size_t i = 0;
    for (const QexTime& t : values) {
        hr = QexPLMVariantHelpers::SetValue(t, times[i++]);
        if (FAILED(hr))
            return hr;
    }
    SAFEARRAY* array = BuildFromVariantArray(times.data(), values.Size());
    if (!array)
        return E_FAIL;
    out.parray = array;
    return S_OK;
}

template <class List> HRESULT WriteBinaries(const List& values, tagVARIANT& out) {
    // Tested before PrepareArray, so a refused call leaves the target as it was.
    if (Migration())
        return Report("***ERROR*** not supported.", E_NOTIMPL);
    HRESULT hr = PrepareArray(out);
    if (FAILED(hr) || values.Size() == 0)
        return hr;
    const std::size_t n = static_cast<std::size_t>(values.Size());
    TemporaryVariants binaries(n);
    std::vector<tagVARIANT> references(n);
    std::size_t i = 0;
    for (const QexBinary& b : values) {
        hr = QexPLMVariantHelpers::SetValue(b, binaries[i]);
        if (FAILED(hr))
            return hr;
        references[i].vt = VT_VARIANT;
        // The address stays good because binaries has its full size from the start and never
        // grows. The references are not cleared, as the binaries belong to the other table.
        references[i].pvarVal = &binaries[i];
        ++i;
    }
    // The array takes copies of the binaries; the references above are only borrowed.
    SAFEARRAY* array = BuildFromVariantArray(references.data(), static_cast<int>(n));
    if (!array)
        return E_FAIL;
    out.parray = array;
    return S_OK;
}

} // namespace

// Meant for a VARIANT that owns nothing: whatever it held is forgotten and not freed. Clear is the
// call for one in use.
HRESULT QexPLMVariantHelpers::Init(tagVARIANT& v) {
    VariantInit(&v);
    v.vt = VT_EMPTY;
    return S_OK;
}

// Under migration an array is freed by its own routine before VariantClear sees the VARIANT;
// otherwise VariantClear does the whole job.
HRESULT QexPLMVariantHelpers::Clear(tagVARIANT& v) {
    if (Migration() && QexVariantIsArray(v.vt))
        FreeVariantSafeArray(v);
    return VariantClear(&v);
}

// This and the other scalar setters leave a target that already has a value unchanged and fail. To
// reuse a VARIANT, call Clear first.
HRESULT QexPLMVariantHelpers::SetValue(const QexUnicodeString& value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    return BuildVariant(std::string_view(value), out);
}
HRESULT QexPLMVariantHelpers::SetValue(unsigned char value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    return BuildVariant(value, out);
}
HRESULT QexPLMVariantHelpers::SetValue(int value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    return BuildVariant(value, out);
}
HRESULT QexPLMVariantHelpers::SetValue(double value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    return BuildVariant(value, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexTime& value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    // A negative count marks a time that was never set, so -1 is refused while 0 is a valid time.
    if (value.GetSeconds() < 0)
        return Report("QexTime not valuated", E_FAIL);
    if (static_cast<double>(value.GetSeconds()) > kExactLimit)
        return Report("QexTime out of range", E_FAIL);
    out.vt = VT_DATE;
    // The date field carries seconds here, not the days that OLE Automation counts: 90 seconds is
    // stored as 90.0, and TimeOf turns it back into 90.
    out.date = static_cast<double>(value.GetSeconds());
    return S_OK;
}
HRESULT QexPLMVariantHelpers::SetValue(const QexBinary& value, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    if (Migration())
        return Report("***ERROR*** not supported.", E_NOTIMPL);
    out.vt = VT_BINARY;
    // An empty binary needs no allocation. Any other is copied to the heap, and that copy belongs
    // to the VARIANT from then on.
    out.pBinary = value.IsEmpty() ? nullptr : new QexBinary(value);
    return S_OK;
}
HRESULT QexPLMVariantHelpers::SetValue(const QexListValQexUnicodeString& values, tagVARIANT& out) {
    return WriteTyped<QexUnicodeString>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexListValQexBoolean& values, tagVARIANT& out) {
    return WriteTyped<bool>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexListValQexTime& values, tagVARIANT& out) {
    return WriteTimes(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexListValQexBinary& values, tagVARIANT& out) {
    return WriteBinaries(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexRawCollint& values, tagVARIANT& out) {
    return WriteTyped<int>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexRawColldouble& values, tagVARIANT& out) {
    return WriteTyped<double>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<QexUnicodeString>& values, tagVARIANT& out) {
    return WriteTyped<QexUnicodeString>(values, out);
}
// Bytes in a list are written as booleans, so 0 becomes false and 2 becomes true. The scalar
// setter for unsigned char passes the byte itself on.
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<unsigned char>& values, tagVARIANT& out) {
    return WriteTyped<bool>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<int>& values, tagVARIANT& out) {
    return WriteTyped<int>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<double>& values, tagVARIANT& out) {
    return WriteTyped<double>(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<QexTime>& values, tagVARIANT& out) {
    return WriteTimes(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const QexUloArray<QexBinary>& values, tagVARIANT& out) {
    return WriteBinaries(values, out);
}
HRESULT QexPLMVariantHelpers::SetValue(const tagVARIANT& value, tagVARIANT& out) {
    return Copy(value, out);
}

// Takes the source first and the target second, and refuses a target with a value instead of
// clearing it.
HRESULT QexPLMVariantHelpers::Copy(const tagVARIANT& in, tagVARIANT& out) {
    if (HasValue(out))
        return Report(kSecondCall, E_FAIL);
    Init(out);
    if (!QexVariantIsArray(in.vt)) {
        // A binary without data is copied as VT_EMPTY. GetBinaryValue reads both as an empty
        // binary, but GetSize gives 1 for the source and 0 for the copy.
        if (in.vt == VT_BINARY && !in.pBinary)
            return S_OK;
        // The leading :: matters: the plain name would find the member function VariantCopy, which
        // itself calls Copy.
        const HRESULT hr = ::VariantCopy(&out, &in);
        if (FAILED(hr))
            return Report("VariantCopy failed", hr);
        return S_OK;
    }
    // The code comes from the source and not from ArrayCode, so a copy keeps its kind under either
    // setting. An array with no elements is copied as this code with a null pointer.
    out.vt = in.vt;
    out.parray = nullptr;
    if (!in.parray)
        return S_OK;
    Elements elements(in);
    if (FAILED(elements.Result()) || elements.Count() == 0)
        return S_OK;
    // These are working copies for the build call. They are not cleared here because Elements
    // still owns the contents.
    std::vector<tagVARIANT> copy(static_cast<std::size_t>(elements.Count()));
    for (int i = 0; i < elements.Count(); ++i)
        copy[static_cast<std::size_t>(i)] = elements[i];
    out.parray = BuildFromVariantArray(copy.data(), elements.Count());
    return S_OK;
}

// Has the argument order of the system function, but not its habit of clearing the target: Copy
// refuses a target that has a value.
HRESULT QexPLMVariantHelpers::VariantCopy(tagVARIANT* out, tagVARIANT* in) {
    if (!QEX_CHECK(out && in))
        return E_INVALIDARG;
    return Copy(*in, *out);
}

// Accepts text as well as integers, also inside arrays: from "10" and "20", index 2 gives 20.
HRESULT QexPLMVariantHelpers::GetIntValue(const tagVARIANT& v, int& out, int index) {
    return Finish(ReadOne(
                      v, out, index, [](VARTYPE vt) { return IsIntCode(vt) || vt == VT_BSTR; }, IntOf, true),
                  "GetIntValue pb");
}
// Unlike the positional form this takes integer codes alone, so an array of texts gives
// E_UNEXPECTED even when each text is a number.
HRESULT QexPLMVariantHelpers::GetIntValue(const tagVARIANT& v, QexRawCollint& out) {
    return ReadAll<QexRawCollint, int>(v, out, IsIntCode, IntOf, "GetIntValue pb");
}
// Integers are not widened: a VT_I4 gives E_FAIL.
HRESULT QexPLMVariantHelpers::GetDoubleValue(const tagVARIANT& v, double& out, int index) {
    return Finish(ReadOne(v, out, index, IsDoubleCode, DoubleOf, false), "GetDoubleValue pb");
}
HRESULT QexPLMVariantHelpers::GetDoubleValue(const tagVARIANT& v, QexRawColldouble& out) {
    return ReadAll<QexRawColldouble, double>(v, out, IsDoubleCode, DoubleOf, "GetDoubleValue pb");
}
// Numbers are not turned into text here; AsString does that.
HRESULT QexPLMVariantHelpers::GetStringValue(const tagVARIANT& v, QexUnicodeString& out, int index) {
    return Finish(ReadOne(
                      v, out, index, [](VARTYPE vt) { return vt == VT_BSTR; }, StringOf, false),
                  "GetStringValue pb");
}
HRESULT QexPLMVariantHelpers::GetStringValue(const tagVARIANT& v, QexListValQexUnicodeString& out) {
    return ReadAll<QexListValQexUnicodeString, QexUnicodeString>(
        v, out, [](VARTYPE vt) { return vt == VT_BSTR; }, StringOf, "GetStringValue pb");
}
HRESULT QexPLMVariantHelpers::GetTimeValue(const tagVARIANT& v, QexTime& out, int index) {
    const HRESULT hr = ReadOne(
        v, out, index, [](VARTYPE vt) { return vt == VT_DATE; }, TimeOf, false);
    // Maps the codes as Finish does but raises no message, so a failed read of a time is silent
    // apart from its result.
    return SUCCEEDED(hr) || hr == E_INVALIDARG || hr == E_UNEXPECTED ? hr : E_FAIL;
}
HRESULT QexPLMVariantHelpers::GetTimeValue(const tagVARIANT& v, QexListValQexTime& out) {
    return ReadAll<QexListValQexTime, QexTime>(
        v, out, [](VARTYPE vt) { return vt == VT_DATE; }, TimeOf, "GetTimeValue pb");
}
HRESULT QexPLMVariantHelpers::GetBooleanValue(const tagVARIANT& v, unsigned char& out, int index) {
    // The outer VARIANT is captured because an element does not show where it came from.
    // VARIANT_TRUE is -1, so a stored 1 is true as a scalar and false as an array element.
    auto read = [&v](const tagVARIANT& e, unsigned char& b) {
        // A scalar is true when non-zero; an array element only when VARIANT_TRUE.
        b = QexVariantIsArray(v.vt) ? (e.boolVal == VARIANT_TRUE ? 1 : 0) : (e.boolVal != 0 ? 1 : 0);
        return S_OK;
    };
    return Finish(ReadOne(
                      v, out, index, [](VARTYPE vt) { return vt == VT_BOOL; }, read, false),
                  "GetBooleanValue pb");
}
HRESULT QexPLMVariantHelpers::GetBooleanValue(const tagVARIANT& v, QexListValQexBoolean& out) {
    return ReadAll<QexListValQexBoolean, unsigned char>(
        v, out, [](VARTYPE vt) { return vt == VT_BOOL; },
        [](const tagVARIANT& e, unsigned char& b) {
            // Same rule as for an element read by position, so both forms agree on an array.
            b = e.boolVal == VARIANT_TRUE ? 1 : 0;
            return S_OK;
        },
        "GetBooleanValue pb");
}
HRESULT QexPLMVariantHelpers::GetBinaryValue(const tagVARIANT& v, QexBinary& out, int index) {
    // The target has to be empty on entry; one that holds data is refused, not replaced.
    if (!out.IsEmpty())
        return Finish(E_INVALIDARG, "GetBinaryValue pb");
    if (!QexVariantIsArray(v.vt)) {
        HRESULT hr = E_FAIL;
        // VT_EMPTY counts as an empty binary at position 1, whereas VT_NULL fails.
        if (v.vt == VT_BINARY || v.vt == VT_EMPTY)
            hr = index == 1 ? BinaryOf(v, out) : E_INVALIDARG;
        return Finish(hr, "GetBinaryValue pb");
    }
    if (!v.parray)
        return Finish(E_INVALIDARG, "GetBinaryValue pb");
    Elements elements(v);
    if (FAILED(elements.Result()) || elements.Count() == 0 || index < 1 || index > elements.Count())
        return Finish(E_INVALIDARG, "GetBinaryValue pb");
    if (!QEX_CHECK(elements[0].vt == VT_VARIANT))
        return E_UNEXPECTED;
    const tagVARIANT& e = elements[index - 1];
    // The requested element may refer to a binary or hold one directly, and BinaryOf resolves
    // both.
    if (e.vt != VT_VARIANT && e.vt != VT_BINARY)
        return Finish(E_UNEXPECTED, "GetBinaryValue pb");
    return Finish(BinaryOf(e, out), "GetBinaryValue pb");
}
// References and direct binaries are both accepted, but not mixed in one array, since ReadAll
// wants equal codes. A null reference adds an empty binary.
HRESULT QexPLMVariantHelpers::GetBinaryValue(const tagVARIANT& v, QexListValQexBinary& out) {
    return ReadAll<QexListValQexBinary, QexBinary>(
        v, out, [](VARTYPE vt) { return vt == VT_VARIANT || vt == VT_BINARY; }, BinaryOf,
        "GetBinaryValue pb");
}

HRESULT QexPLMVariantHelpers::GetSize(const tagVARIANT& v, unsigned int& size) {
    size = 0;
    if (QexVariantIsArray(v.vt)) {
        // Read from the array itself without expanding its elements. A size of 0 with S_OK means
        // an array with no elements, while S_FALSE below means no value at all.
        size = v.parray ? v.parray->count : 0;
        return S_OK;
    }
    switch (v.vt) {
    case VT_I4:
    case VT_I2:
    case VT_UI1:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_USERDEFINED:
    case VT_BINARY:
        size = 1;
        return S_OK;
    case VT_EMPTY:
    case VT_NULL:
        return S_FALSE;
    default:
        return Report("GetSize of an unknown VARIANT", E_FAIL);
    }
}

// Goes by the type code and not by the count, so an array of one element, or of none, is still
// multi-valued.
unsigned char QexPLMVariantHelpers::IsMulti(const tagVARIANT& v) {
    return QexVariantIsArray(v.vt) ? 1 : 0;
}

// Both answers are success codes, so compare the result with S_OK; SUCCEEDED is true either way.
HRESULT QexPLMVariantHelpers::IsMultiValuated(const tagVARIANT& v) {
    return IsMulti(v) ? S_OK : S_FALSE;
}

namespace {
// Codes of different width share one type, and codes such as VT_EMPTY and VT_NULL are not
// recognised.
QexPLMVariantHelpers::Type TypeOfCode(VARTYPE vt) {
    using T = QexPLMVariantHelpers;
    switch (vt) {
    case VT_BSTR:
        return T::String;
    case VT_I4:
    case VT_I2:
    case VT_UI1:
        return T::Int;
    case VT_R8:
    case VT_R4:
        return T::Double;
    case VT_DATE:
        return T::Time;
    case VT_BOOL:
        return T::Boolean;
    case VT_USERDEFINED:
        return T::UserDefined;
    case VT_BINARY:
        return T::Binary;
    default:
        return T::NotRecognised;
    }
}
// The code an element stands for: a code-12 element stands for the VARIANT it refers to.
bool ElementCode(const tagVARIANT& e, VARTYPE& code) {
    if (e.vt != VT_VARIANT) {
        code = e.vt;
        return true;
    }
    // A null reference says nothing about the type, so GetType skips it instead of failing.
    if (!e.pvarVal)
        return false;
    code = e.pvarVal->vt;
    return true;
}
} // namespace

QexPLMVariantHelpers::Type QexPLMVariantHelpers::GetType(const tagVARIANT& v) {
    if (!QexVariantIsArray(v.vt))
        return TypeOfCode(v.vt);
    if (!v.parray)
        return NotRecognised;
    Elements elements(v);
    if (FAILED(elements.Result()) || elements.Count() == 0)
        return NotRecognised;
    bool found = false;
    VARTYPE first = VT_EMPTY;
    for (int i = 0; i < elements.Count(); ++i) {
        VARTYPE code = VT_EMPTY;
        if (!ElementCode(elements[i], code))
            continue;
        if (!found) {
            first = code;
            found = true;
        } else if (code != first) {
            return NotRecognised;
        }
    }
    return found ? TypeOfCode(first) : NotRecognised;
}

// An array is classified by its elements, so one that is empty or mixed gives AttrTypes_None.
AttrTypes QexPLMVariantHelpers::GetAttrType(const tagVARIANT& v) {
    switch (GetType(v)) {
    case Int:
        return AttrTypes_Integer;
    case Double:
        return AttrTypes_Double;
    case String:
        return AttrTypes_String;
    case Time:
        return AttrTypes_Date;
    case Binary:
        return AttrTypes_Binary;
    case Boolean:
        return AttrTypes_Boolean;
    case UserDefined:
        QexAssertionFailed("***ERROR*** unknown type", __FILE__, __LINE__);
        return AttrTypes_String;
    default:
        return AttrTypes_None;
    }
}

namespace {
// The text of a scalar; binaries by the writer given.
template <class WriteBinary>
HRESULT ScalarText(const tagVARIANT& v, QexUnicodeString& out, WriteBinary binary) {
    switch (v.vt) {
    case VT_EMPTY:
        // A success code that means there is no text; out is left alone.
        return S_FALSE;
    case VT_BSTR:
        return SUCCEEDED(QexBSTRToText(v.bstrVal, out)) ? S_OK : E_FAIL;
    case VT_I4:
    case VT_I2:
    case VT_UI1: {
        int i = 0;
        // The result needs no test, because the case labels above are codes that IntOf always
        // converts.
        IntOf(v, i);
        out = QexPLMNumberText::Format(i);
        return S_OK;
    }
    case VT_R8:
    case VT_R4: {
        double d = 0.0;
        DoubleOf(v, d);
        return QexIVDDBAbstractionServices::GetCEncodedDouble(d, out);
    }
    case VT_DATE: {
        QexTime t;
        if (FAILED(TimeOf(v, t)))
            return E_FAIL;
        // Times are written as their count of seconds, so 90 seconds gives "90".
        out = QexPLMNumberText::Format(t.GetSeconds());
        return S_OK;
    }
    case VT_BOOL:
        // Any non-zero value is TRUE here, also for array elements, where GetBooleanValue wants
        // exactly VARIANT_TRUE.
        out = v.boolVal ? "TRUE" : "FALSE";
        return S_OK;
    case VT_USERDEFINED:
        out = "UserDefined";
        return S_OK;
    case VT_BINARY:
        return binary(v.pBinary ? *v.pBinary : QexBinary());
    default:
        return E_FAIL;
    }
}
} // namespace

HRESULT QexPLMVariantHelpers::AsString(const tagVARIANT& v, QexUnicodeString& out, BinaryWriter writer) {
    // An array gives a fixed word in place of its values. One without elements succeeds and leaves
    // out as it was.
    if (QexVariantIsArray(v.vt)) {
        if (v.parray && v.parray->count > 0)
            out = "MultiValuated";
        return S_OK;
    }
    return ScalarText(v, out, [&](const QexBinary& b) {
        // The writer is needed for binaries alone; other values convert without one.
        if (!writer)
            return E_FAIL;
        return writer(b, out);
    });
}

HRESULT QexPLMVariantHelpers::_AsString(const tagVARIANT& v, QexUnicodeString& out, BinaryText writer) {
    if (QexVariantIsArray(v.vt)) {
        out = "ArrayNotSupported";
        return S_OK;
    }
    auto binary = [&](const QexBinary& b) {
        if (!writer)
            return E_FAIL;
        out = writer(b);
        return S_OK;
    };
    // Array elements may refer to a binary, and just that kind of reference is followed. A null
    // one fails here, although BinaryOf reads it as empty.
    if (v.vt == VT_VARIANT) {
        if (!v.pvarVal || v.pvarVal->vt != VT_BINARY)
            return E_FAIL;
        return binary(v.pvarVal->pBinary ? *v.pvarVal->pBinary : QexBinary());
    }
    return ScalarText(v, out, binary);
}

HRESULT QexPLMVariantHelpers::AsString(const tagVARIANT& v, QexListValQexUnicodeString& out,
                                       BinaryText writer) {
    if (!QexVariantIsArray(v.vt)) {
        QexUnicodeString text;
        const HRESULT hr = _AsString(v, text, writer);
        // An empty VARIANT gives S_FALSE, which adds nothing to the list but is still returned.
        if (hr == S_OK)
            out.Append(text);
        return hr;
    }
    if (!v.parray)
        return S_OK;
    Elements elements(v);
    if (FAILED(elements.Result()))
        return E_FAIL;
    for (int i = 0; i < elements.Count(); ++i) {
        QexUnicodeString text;
        const HRESULT hr = _AsString(elements[i], text, writer);
        if (FAILED(hr))
            return hr;
        // An empty element is added as an empty text, so the list keeps the positions of the
        // array. If a later element fails, the texts before it remain.
        out.Append(text);
    }
    return S_OK;
}

// Whatever the reason for the failure, the caller sees E_UNEXPECTED.
HRESULT QexPLMVariantHelpers::_GetSimplePlmid(const QexPLMID& id, QexPLMID_Simple& out) {
    const HRESULT hr = QexPLMUloHelpers::_GetSimplePlmid(id, out);
    if (FAILED(hr))
        return Report("the identifier is not one simple identifier", E_UNEXPECTED);
    return S_OK;
}

namespace {
// Lets the single and list setters for the three identifiers share One and Many.
enum class Part { Physical, Logical, Major };
HRESULT Text(const QexPLMID& id, Part part, QexUnicodeString& text) {
    QexPLMID_Simple simple;
    const HRESULT hr = QexPLMVariantHelpers::_GetSimplePlmid(id, simple);
    if (FAILED(hr))
        return hr;
    text = part == Part::Physical  ? simple.GetPhysicalId().ToString()
           : part == Part::Logical ? simple.GetLogicalId().ToString()
                                   : simple.GetMajorId().ToString();
    return S_OK;
}
// The identifier is resolved before out is touched, so a bad one leaves the target unchanged.
HRESULT One(const QexPLMID& id, Part part, tagVARIANT& out) {
    QexUnicodeString text;
    const HRESULT hr = Text(id, part, text);
    return FAILED(hr) ? hr : QexPLMVariantHelpers::SetValue(text, out);
}
HRESULT Many(const QexListValQexPLMID& ids, Part part, tagVARIANT& out) {
    // An empty list is an error here, while SetValue with an empty list succeeds.
    if (!QEX_CHECK(ids.Size() > 0))
        return E_UNEXPECTED;
    QexListValQexUnicodeString texts;
    for (const QexPLMID& id : ids) {
        QexUnicodeString text;
        const HRESULT hr = Text(id, part, text);
        if (FAILED(hr))
            return hr;
        texts.Append(text);
    }
    // Reached once each identifier has given its text, so one bad identifier fails the call with
    // the target unchanged.
    return QexPLMVariantHelpers::SetValue(texts, out);
}
} // namespace

HRESULT QexPLMVariantHelpers::SetPhysicalId(const QexPLMID& id, tagVARIANT& out) {
    return One(id, Part::Physical, out);
}
HRESULT QexPLMVariantHelpers::SetLogicalId(const QexPLMID& id, tagVARIANT& out) {
    return One(id, Part::Logical, out);
}
HRESULT QexPLMVariantHelpers::SetMajorId(const QexPLMID& id, tagVARIANT& out) {
    return One(id, Part::Major, out);
}
// The result is an array of texts in the order of the list, even for a single identifier.
HRESULT QexPLMVariantHelpers::SetListOfPhysicalId(const QexListValQexPLMID& ids, tagVARIANT& out) {
    return Many(ids, Part::Physical, out);
}
HRESULT QexPLMVariantHelpers::SetListOfLogicalId(const QexListValQexPLMID& ids, tagVARIANT& out) {
    return Many(ids, Part::Logical, out);
}
HRESULT QexPLMVariantHelpers::SetListOfMajorId(const QexListValQexPLMID& ids, tagVARIANT& out) {
    return Many(ids, Part::Major, out);
}

HRESULT QexPLMVariantHelpers::_SetArrayType(tagVARIANT& v) {
    // An existing array is kept with its elements, unlike in PrepareArray, which frees them.
    if (QexVariantIsArray(v.vt))
        return S_OK;
    // Overwriting a value would lose what it owns.
    if (HasValue(v))
        return Report(kSecondCall, E_FAIL);
    // The result is an array with no elements: IsMulti gives 1 and GetSize gives 0 with S_OK.
    v.vt = ArrayCode();
    v.parray = nullptr;
    return S_OK;
}
