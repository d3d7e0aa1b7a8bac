#pragma once
// Reading and writing numbers in value texts, the same in every process locale.
//
// Reading follows the scanf rule the texts were defined with ("%d", "%ld", "%le"): leading white space
// is skipped, a sign is taken, then the longest number; what follows the number is not read. A text with
// no number, or a number outside the target type, is refused (never wrapped).
#include <cstdint>
#include <string>
#include <string_view>

namespace QexPLMNumberText {

bool ScanInt64(std::string_view text, std::int64_t& out);
bool ScanInt32(std::string_view text, std::int32_t& out);
// "%I64u": an unsigned 64-bit number; a leading minus negates it modulo 2^64, as scanf does.
bool ScanUInt64(std::string_view text, std::uint64_t& out);
// "%le": a finite double.
bool ScanDouble(std::string_view text, double& out);

std::string Format(std::int64_t value);
std::string FormatUnsigned(std::uint64_t value);
// "%g": six significant digits.
std::string FormatShort(double value);

} // namespace QexPLMNumberText
