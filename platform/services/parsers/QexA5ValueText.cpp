/*
 * Converts single values between their answer text and the any-value, with no state kept between
 * calls. Read picks a strict reader by kind and sets the result only when the whole text fits;
 * Write picks by the kind the value reports and appends. Dates pass through a count of days since
 * 1970 in both directions, with the time of day added as seconds.
 */
#include <qex/QexA5ValueText.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include <qex/QexBinary.h>
#include <qex/QexHexDigits.h>
#include <qex/QexUloHex.h>
#include <qex/QexUuid.h>

// from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail, and comparing ptr with
// end refuses "5x". In that last case out already holds 5, so it means nothing after a false.
bool QexA5ValueText::ReadInteger(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool QexA5ValueText::ReadDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the finite test refuses; a text out of range
    // such as 1e999 fails through ec.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

namespace {

// Only a is raised to upper case, so b must be given in capitals. ASCII letters only, whatever the
// locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i])
            return false;
    }
    return true;
}

// Exactly n decimal digits.
bool Digits(std::string_view text, std::size_t at, std::size_t n, int& out) {
    if (at + n > text.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// 2000 is a leap year, 1900 is not.
bool IsLeap(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The month must be 1 to 12, as it indexes the table; ReadDate tests it first.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970/01/01 to a valid Gregorian date, by whole eras of 400 years: no calendar library on the
// path of every dated value.
std::int64_t DaysSince1970(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1, which is era -1 and
    // year 399 of it.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Day of the March-based year, from 0: March 1 gives 0, January 1 gives 1532 / 5 = 306.
    const int dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 is the count at 1970/01/01. That date has era 4, year 369
    // and day 306, so 584388 + 135080 - 719468 = 0.
    return era * 146097LL + dayOfEra - 719468;
}

// The value of each hexadecimal digit, -1 for any other byte: one look-up a digit.
struct HexTable {
    signed char value[256] = {};
    constexpr HexTable() {
        for (int c = 0; c < 256; ++c)
            value[c] = static_cast<signed char>(QexHexDigits::Value(static_cast<char>(c)));
    }
};
constexpr HexTable kHex;

} // namespace

bool QexA5ValueText::ReadUuid(std::string_view text, unsigned char* bytes) {
    if (text.size() != 32)
        return false;
    // Unsigned, so that bytes above 127 do not index before the table.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    int bad = 0; // negative once any digit is not one
    for (int i = 0; i < 16; ++i) {
        const int hi = kHex.value[p[2 * i]], lo = kHex.value[p[2 * i + 1]];
        // A -1 sets the sign bit and OR never clears it, while digits 0 to 15 leave it alone. One
        // test after the loop thus covers all 32; the output bytes are written even when the
        // answer is false.
        bad |= hi | lo;
        bytes[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return bad >= 0;
}

bool QexA5ValueText::ReadBoolean(std::string_view text, bool& out) {
    if (text == "1" || EqualsNoCase(text, "TRUE"))
        out = true;
    else if (text == "0" || EqualsNoCase(text, "FALSE"))
        out = false;
    else
        return false;
    return true;
}

bool QexA5ValueText::ReadDate(std::string_view text, std::int64_t& seconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is tested before any separator is looked at; Digits checks its own bounds.
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '/' || !Digits(text, 5, 2, mo) ||
        text[7] != '/' || !Digits(text, 8, 2, d))
        return false;
    // Either the bare date of 10 characters, meaning midnight, or the full form of 19; no length
    // between.
    if (text.size() != 10) {
        if (text.size() != 19 || text[10] != '@' || !Digits(text, 11, 2, h) || text[13] != ':' ||
            !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
            return false;
        if (h > 23 || mi > 59 || s > 59)
            return false;
    }
    // The month range has to be tested before DaysInMonth is called.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo))
        return false;
    // 1970/01/02@01:00:00 gives 1 * 86400 + 3600 = 90000.
    seconds = DaysSince1970(y, mo, d) * 86400 + h * 3600LL + mi * 60LL + s;
    return true;
}

void QexA5ValueText::WriteDate(std::int64_t seconds, std::string& text) {
    using namespace std::chrono;
    // Rounds down before 1970 as well, so that the rest stays within 0 to 86399: -1 gives day -1
    // and rest 86399, written 1969/12/31@23:59:59.
    const std::int64_t dayCount = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t rest = seconds - dayCount * 86400;
    const year_month_day date{sys_days(days(dayCount))};
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d/%02u/%02u@%02d:%02d:%02d",
                                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                static_cast<unsigned>(date.day()), static_cast<int>(rest / 3600),
                                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    text.append(buffer, static_cast<std::size_t>(n));
}

HRESULT QexA5ValueText::Read(std::string_view text, QexUloKind kind, QexUloAny& out) {
    switch (kind) {
    case QexUloKind_Integer: {
        std::int64_t v = 0;
        if (!ReadInteger(text, v))
            return E_FAIL;
        out.SetInteger(v);
        return S_OK;
    }
    case QexUloKind_Double: {
        double v = 0;
        if (!ReadDouble(text, v))
            return E_FAIL;
        out.SetDouble(v);
        return S_OK;
    }
    case QexUloKind_Boolean: {
        bool v = false;
        if (!ReadBoolean(text, v))
            return E_FAIL;
        out.SetBoolean(v);
        return S_OK;
    }
    case QexUloKind_String:
        out.SetString(text);
        return S_OK;
    case QexUloKind_Binary:
    case QexUloKind_Column: {
        QexBinary bytes;
        if (FAILED(QexUlo::HexToBytes(text, bytes)))
            return E_FAIL;
        out.SetBinary(bytes);
        return S_OK;
    }
    case QexUloKind_Uuid: {
        unsigned char bytes[16];
        if (!ReadUuid(text, bytes))
            return E_FAIL;
        out.SetUuid(QexUuid::FromBytes(bytes));
        return S_OK;
    }
    case QexUloKind_Time:
    case QexUloKind_Date: {
        std::int64_t seconds = 0;
        // The two forms cannot be confused, as a date needs its slashes and an integer allows
        // none: "20240101" is read as seconds.
        if (!ReadDate(text, seconds) && !ReadInteger(text, seconds))
            return E_FAIL;
        out.SetTime(seconds);
        return S_OK;
    }
    case QexUloKind_Enum: {
        std::int64_t v = 0;
        // Tested in 64 bits before the cast, which would otherwise change a larger value without
        // notice.
        if (!ReadInteger(text, v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return E_FAIL;
        out.SetEnum(QexUloKeyString(), static_cast<int>(v));
        return S_OK;
    }
    default:
        return E_NOTIMPL;
    }
}

// Refusals return before anything is appended, so the text is then as it was.
HRESULT QexA5ValueText::Write(const QexUloAny& value, std::string& text) {
    if (value.IsList())
        return E_INVALIDARG;
    // Enough for the longest number: 20 characters for a 64-bit integer, 24 for a double in
    // shortest form.
    char buffer[32];
    switch (value.GetKind()) {
    case QexUloKind_Integer: {
        std::int64_t v = 0;
        value.GetLong(v);
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        text.append(buffer, r.ptr);
        return S_OK;
    }
    case QexUloKind_Double: {
        double v = 0;
        value.GetDouble(v);
        if (!std::isfinite(v))
            return E_INVALIDARG;
        // Shortest text that reads back to the same double.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        text.append(buffer, r.ptr);
        return S_OK;
    }
    case QexUloKind_Boolean: {
        bool v = false;
        value.GetBoolean(v);
        text += v ? "TRUE" : "FALSE";
        return S_OK;
    }
    case QexUloKind_String: {
        QexUnicodeString v;
        value.GetString(v);
        text += v.str();
        return S_OK;
    }
    case QexUloKind_Binary: {
        QexBinary v;
        value.GetBinary(v);
        text += QexUlo::BytesToHex(v.GetData(), v.GetSize()).str();
        return S_OK;
    }
    case QexUloKind_Uuid: {
        QexUuid v = QexUuid::Null();
        value.GetUuid(v);
        text += QexUlo::UuidToHex(v).str();
        return S_OK;
    }
    case QexUloKind_Time: {
        std::int64_t v = 0;
        value.GetTime(v);
        WriteDate(v, text);
        return S_OK;
    }
    case QexUloKind_Unset: // an empty value: the empty text
        return S_OK;
    case QexUloKind_Reference:
        // An enumeration value shows up here as a reference whose element kind is Enum. Only its
        // index is written, so a key it had does not come back on reading.
        if (value.GetElementKind() == QexUloKind_Enum) {
            int index = 0;
            value.GetEnum(index);
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, index);
            text.append(buffer, r.ptr);
            return S_OK;
        }
        return E_INVALIDARG;
    default:
        return E_INVALIDARG;
    }
}
