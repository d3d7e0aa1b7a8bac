#pragma once
// What the asynchronous process monitor was told, for tests.
#include <string>
#include <vector>

namespace QexAsyncProcessMonitorTesting {

struct Record {
    std::string file;
    int line = 0;
    unsigned int code = 0;
    std::string text;
};

std::vector<Record> Records();
void Clear();

} // namespace QexAsyncProcessMonitorTesting
