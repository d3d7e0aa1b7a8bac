/*
 * Feeds Set-Cookie values for one address to the reader and checks the outcome through the cookie
 * store. The store outlives a single call, so the test clears it at the start and at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <qex/QexSysCookies.h>
#include <qex/QexSysCookiesTesting.h>
#include <qex/QexSysSetCookieReader.h>

namespace {

std::string Cookies(const char* address) {
    char* text = QexSysGetCookie(address);
    std::string copy = text ? text : "<none>";
    std::free(text);
    return copy;
}

TEST(QexSysSetCookieReader, KeepsNameAndValueWithoutTheAttributes) {
    QexSysCookiesTesting::Clear();
    const char* root = "http://127.0.0.1:8080/ivyr/services/xzuq";
    struct Case {
        const char* header;
        bool kept;
    };
    const Case cases[] = {
        {" JSESSIONID=abc123; Path=/; HttpOnly", true},
        {"SERVERID = s1 ", true},
        {"empty=", true},
        {"noequals; Path=/", false},
        {"=value", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QexSysSetCookieReader::Read(root, c.header), c.kept) << c.header;
    // The path plays no part in the look-up, but the port does: cookies set under the root come
    // back for /other and not for port 9090.
    EXPECT_EQ(Cookies("http://127.0.0.1:8080/other"), "JSESSIONID=abc123; SERVERID=s1; empty=");
    EXPECT_EQ(QexSysSetCookieReader::Read(root, "JSESSIONID=def"), true);
    EXPECT_EQ(Cookies("http://127.0.0.1:8080"), "JSESSIONID=def; SERVERID=s1; empty=");
    EXPECT_EQ(Cookies("http://127.0.0.1:9090"), "<none>");
    QexSysCookiesTesting::Clear();
}

} // namespace
