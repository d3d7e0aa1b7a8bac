#pragma once
// Reference audit of sharable objects: how many are alive in the process right now, whatever their
// class. A test takes the count before and checks it is back to it afterwards.
#include <cstdint>

std::int64_t QexUloSharableLiveCount();
