// The install check refuses, in the product libraries, every symbol named by a test double's header:
// the names must be exactly those the header introduces at file scope. A forward-declared product
// class, or a function inside a hook's namespace, taken as a hook's name would refuse the product's
// own symbols; a hook class or free function missed would let a test double stay in the product.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string NamesOf(const std::string& header) {
    const fs::path path = fs::temp_directory_path() / ("havrel-names-" + std::to_string(::getpid()) + ".h");
    std::ofstream(path) << header;
    const std::string command =
        std::string(HAVREL_PYTHON) + " " + HAVREL_TEST_DOUBLE_NAMES + " " + path.string();
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        EXPECT_EQ(pclose(pipe), 0);
    }
    fs::remove(path);
    return out;
}

TEST(TestDoubleNames, FileScopeDefinitionsOnly) {
    const std::string names = NamesOf(R"(#pragma once
// class CommentedOut {
#include <qex/QexHResult.h>

class QexDicBuilder;
struct QexForwardOnly;

namespace QexHookTesting {
void Set(bool on);
struct Record {
    int line = 0;
};
} // namespace QexHookTesting

class QexHookCapture : private QexHookSink {
public:
    void Clear();
};

struct QexHookThrown {
    int code;
};

std::int64_t QexHookLiveCount();
const char* QexHookName(int which);
using QexHookAlias = int;
)");
    EXPECT_EQ(names, "QexHookCapture\nQexHookLiveCount\nQexHookName\nQexHookTesting\nQexHookThrown\n");
}

} // namespace
