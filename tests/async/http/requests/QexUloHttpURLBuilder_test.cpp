/*
 * Builds a URL from a base, an appended path and query parameters. Build can be called repeatedly,
 * and each call reflects the parameters and encoding choice of that moment.
 */
#include <gtest/gtest.h>

#include <havrel/QexUloHttpURLBuilder.h>

namespace {

TEST(QexUloHttpURLBuilder, JoinsBasePathAndParameters) {
    QexUloHttpURLBuilder builder("http://127.0.0.1:8080");
    builder.Append("/ivyr/services/xzuq");
    EXPECT_EQ(builder.Build(), "http://127.0.0.1:8080/ivyr/services/xzuq");
    builder.AddParameter("b", "2");
    builder.AddParameter("a", "1");
    // Parameters come out sorted by name, not in the order added.
    EXPECT_EQ(builder.Build(), "http://127.0.0.1:8080/ivyr/services/xzuq?a=1&b=2");
    // Adding a name again replaces its value instead of repeating the parameter.
    builder.AddParameter("a", "3");
    EXPECT_EQ(builder.Build(), "http://127.0.0.1:8080/ivyr/services/xzuq?a=3&b=2");
}

TEST(QexUloHttpURLBuilder, EncodesParametersUnlessToldNotTo) {
    QexUloHttpURLBuilder builder("http://h/p");
    builder.AddParameter("name", "a&b=c #?~_-.");
    builder.AddParameter("x y", "1");
    // Names are encoded as well as values, and a space becomes %20, not a plus sign.
    EXPECT_EQ(builder.Build(), "http://h/p?name=a%26b%3Dc%20%23%3F~_-.&x%20y=1");
    // The switch affects parameters added earlier, so they are kept unencoded until Build.
    builder.SetEncodeParameters(false);
    EXPECT_EQ(builder.Build(), "http://h/p?name=a&b=c #?~_-.&x y=1");
    EXPECT_EQ(QexUloHttpURLBuilder().Build(), "");
}

} // namespace
