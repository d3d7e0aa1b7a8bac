#include <gtest/gtest.h>

#include <string>

#include <qex/QexUtf8.h>

namespace {

TEST(QexUtf8, AcceptsWellFormedUtf8Only) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true}, // two, three and four bytes
        {"\xF4\x8F\xBF\xBF", true},                     // U+10FFFF
        {"\xC0\xAF", false},                            // overlong
        {"\xE0\x80\xAF", false},                        // overlong
        {"\xED\xA0\x80", false},                        // a surrogate
        {"\xF4\x90\x80\x80", false},                    // above U+10FFFF
        {"\xC3", false},                                // cut short
        {"a\x80", false},                               // a lone continuation byte
        {std::string("a\0b", 3), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QexIsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

} // namespace
