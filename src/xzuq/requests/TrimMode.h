#pragma once
// How an expand trims its results; handed on unchanged to the expand implementation.
#include <cstdint>

class TrimMode {
public:
    enum Mode : std::int32_t { NoTrim = 0 };
};
