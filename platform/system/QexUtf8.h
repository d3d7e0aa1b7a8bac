#pragma once
// The one UTF-8 check of the platform: well-formed UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF), through simdjson's validator.
#include <string_view>

bool QexIsValidUtf8(std::string_view text) noexcept;
