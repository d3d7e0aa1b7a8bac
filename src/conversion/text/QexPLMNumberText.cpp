/*
 * Reads the number at the start of a text into a fixed-size type, and writes numbers as text, with
 * the from_chars and to_chars functions. The integer readers share one step that takes off white
 * space and sign; the digits are then read as an unsigned magnitude, and the sign is applied after
 * a range check. An output is written on success alone, so a caller keeps its old value when a
 * reader returns false.
 */
#include "QexPLMNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QexPLMNumberText {

namespace {

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    return text.substr(i);
}

// Sign and digits of an integer; false when there is no digit.
bool Split(std::string_view& text, bool& negative) {
    text = SkipSpace(text);
    negative = false;
    // The sign is taken by hand because from_chars accepts no leading plus, and no minus for an
    // unsigned type.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

} // namespace

bool ScanUInt64(std::string_view text, std::uint64_t& out) {
    bool negative = false;
    if (!Split(text, negative))
        return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc())
        return false;
    // Two's complement negation: "-1" gives 18446744073709551615 and "-0" gives 0.
    out = negative ? ~magnitude + 1 : magnitude;
    return true;
}

bool ScanInt64(std::string_view text, std::int64_t& out) {
    bool negative = false;
    if (!Split(text, negative))
        return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc())
        return false;
    constexpr std::uint64_t maxPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return false;
        // 9223372036854775808 has no positive counterpart in 64 signed bits, so the minimum is
        // named instead of negating a cast value.
        out = magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
    } else {
        if (magnitude > maxPositive)
            return false;
        out = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

// Read in 64 bits first, so 2147483648 is seen as too large and refused.
bool ScanInt32(std::string_view text, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!ScanInt64(text, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(wide);
    return true;
}

bool ScanDouble(std::string_view text, double& out) {
    text = SkipSpace(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (r.ec != std::errc() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

std::string Format(std::int64_t value) {
    // The longest result, "-9223372036854775808", has 20 characters, so to_chars cannot run out of
    // room. It writes no terminator; r.ptr marks the end.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string FormatUnsigned(std::uint64_t value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string FormatShort(double value) {
    char buffer[64];
    // 1234567.0 becomes "1.23457e+06", so the text may not read back to the same number.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

} // namespace QexPLMNumberText
