#pragma once
// A select criterion of a type (kinds 0 to 4) and the value chosen for it (1 the default of every kind).
#include <cstdint>

enum QueryInfo : std::int32_t {};
enum QueryValue : std::int32_t {};
