/*
 * Writes and reads doubles as text that does not depend on the locale, and compares doubles by the
 * number of representable steps between them. The conversions set their output only after the
 * result has passed every check.
 */
#include <qex/QexIVDDBAbstractionServices.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Doubles mapped onto integers in the same order, neighbours one apart.
std::int64_t Ordered(double d) {
    // The raw bits of negative doubles grow as the value falls, so they are reflected: -0.0 maps
    // to 0 and the negative double nearest zero maps to -1.
    const auto bits = std::bit_cast<std::int64_t>(d);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

} // namespace

HRESULT QexIVDDBAbstractionServices::GetCEncodedDouble(double value, QexUnicodeString& text) {
    if (!std::isfinite(value))
        return E_FAIL;
    // to_chars ignores the process locale, unlike printf.
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    if (ec != std::errc())
        return E_FAIL;
    text = QexUnicodeString(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    return S_OK;
}

HRESULT QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(const QexUnicodeString& text,
                                                                 double& value) {
    const std::string& s = text.str();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
    if (first != last && *first == '+')
        ++first;
    double read = 0;
    const auto [end, ec] = std::from_chars(first, last, read, std::chars_format::general);
    // Leftover characters, as in "1.5x", are refused; so are "inf" and "nan", which from_chars
    // itself accepts.
    if (first == last || ec != std::errc() || end != last || !std::isfinite(read))
        return E_FAIL;
    value = read;
    return S_OK;
}

unsigned char QexIVDDBAbstractionServices::IsAlmostEqual(double a, double b, int ulps) {
    if (std::isnan(a) || std::isnan(b))
        return 0;
    // Equal values answer 1 even for a negative ulps, which the last test would refuse.
    if (a == b)
        return 1;
    const std::int64_t x = Ordered(a), y = Ordered(b);
    // The distance of two doubles of opposite signs can pass the 64-bit range: compare without overflow.
    const std::uint64_t distance = x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                                         : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
    return ulps >= 0 && distance <= static_cast<std::uint64_t>(ulps) ? 1 : 0;
}
