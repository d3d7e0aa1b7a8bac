#pragma once
// Whether a criterion of an expand is followed iteratively.
#include <cstdint>

class Iterative {
public:
    // 1 is iterative; any other value is not.
    enum Mode : std::int32_t { NotIterative = 0, IsIterative = 1 };
};
