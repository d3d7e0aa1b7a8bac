/*
 * Checks how doubles are written as text, read back and compared. Finite values must survive the
 * trip through text unchanged, and both directions refuse what is not finite, leaving their output
 * alone. The comparison measures the distance between two doubles in representable steps instead
 * of by a fixed tolerance.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <cmath>
#include <limits>

#include <qex/QexIVDDBAbstractionServices.h>

namespace {

class CEncodedRoundTrip : public testing::TestWithParam<double> {};

TEST_P(CEncodedRoundTrip, ReadsBackTheSameDouble) {
    QexUnicodeString text;
    ASSERT_EQ(QexIVDDBAbstractionServices::GetCEncodedDouble(GetParam(), text), S_OK);
    double back = 0;
    ASSERT_EQ(QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(text, back), S_OK) << text.str();
    // The sign is compared separately because -0.0 == 0.0 holds, so the equality below would miss
    // a lost minus.
    EXPECT_EQ(std::signbit(back), std::signbit(GetParam()));
    EXPECT_EQ(back, GetParam()) << text.str();
}

// The set includes both zeros, the smallest subnormal, the largest finite value and the neighbour
// of 1.0, which differs from it only in the last bit.
INSTANTIATE_TEST_SUITE_P(Values, CEncodedRoundTrip,
                         testing::Values(0.0, -0.0, 0.1, 2.5, -1.0 / 3.0, 1e300, DBL_MIN, DBL_TRUE_MIN,
                                         DBL_MAX, 123456789012345678.0, std::nextafter(1.0, 2.0)));

TEST(QexIVDDBAbstractionServices, TextFormIsLocaleIndependentSeventeenDigits) {
    QexUnicodeString text;
    ASSERT_EQ(QexIVDDBAbstractionServices::GetCEncodedDouble(2.5, text), S_OK);
    // Seventeen significant digits are the most written, and trailing zeros are dropped, so 2.5
    // stays short. 0.1 has no exact binary form and needs all seventeen.
    EXPECT_EQ(text, "2.5");
    ASSERT_EQ(QexIVDDBAbstractionServices::GetCEncodedDouble(0.1, text), S_OK);
    EXPECT_EQ(text, "0.10000000000000001");
    ASSERT_EQ(QexIVDDBAbstractionServices::GetCEncodedDouble(1e300, text), S_OK);
    EXPECT_EQ(text, "1.0000000000000001e+300");
}

TEST(QexIVDDBAbstractionServices, NonFiniteValuesAreNotEncoded) {
    for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        // The marker text shows that a refused value leaves the output unchanged.
        QexUnicodeString text("kept");
        EXPECT_EQ(QexIVDDBAbstractionServices::GetCEncodedDouble(d, text), E_FAIL);
        EXPECT_EQ(text, "kept");
    }
}

struct ReadCase {
    const char* text;
    HRESULT hr;
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class CEncodedRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CEncodedRead, NeedsTheWholeTextToBeAFiniteNumber) {
    // 42 is the marker that the refused rows expect to find again.
    double value = 42;
    EXPECT_EQ(QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(GetParam().text, value),
              GetParam().hr);
    EXPECT_EQ(value, GetParam().value);
}

// Leading blanks, trailing characters and a decimal comma are refused, and so is 1e999, which is
// well formed but too large for a double.
INSTANTIATE_TEST_SUITE_P(Texts, CEncodedRead,
                         testing::Values(ReadCase{"2.50", S_OK, 2.5}, ReadCase{"+3", S_OK, 3},
                                         ReadCase{"-1e-5", S_OK, -1e-5}, ReadCase{"", E_FAIL, 42},
                                         ReadCase{"2.5x", E_FAIL, 42}, ReadCase{" 2.5", E_FAIL, 42},
                                         ReadCase{"2,5", E_FAIL, 42}, ReadCase{"nan", E_FAIL, 42},
                                         ReadCase{"inf", E_FAIL, 42}, ReadCase{"1e999", E_FAIL, 42}));

TEST(QexIVDDBAbstractionServices, AlmostEqualCountsRepresentableSteps) {
    const double one = 1.0;
    const double next = std::nextafter(one, 2.0);
    const double next2 = std::nextafter(next, 2.0);
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(one, one, 0), 1);
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(one, next, 0), 0);
    // The last argument is the greatest number of steps allowed, with the limit included: next is
    // one step from 1.0, so 1 accepts it and 0 does not.
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(one, next, 1), 1);
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(next2, one, 1), 0);
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(next2, one, 2), 1);
    // The two zeros count as the same point, although their bits differ.
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(0.0, -0.0, 0), 1);
    // The steps run across zero: from the smallest positive value to 0 is one, and from there to
    // its negative is the second.
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(DBL_TRUE_MIN, -DBL_TRUE_MIN, 2), 1);
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(DBL_TRUE_MIN, -DBL_TRUE_MIN, 1), 0);
    // Opposite extremes are as far apart as doubles get, without overflow.
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(DBL_MAX, -DBL_MAX, std::numeric_limits<int>::max()),
              0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals nothing, not even itself, however many steps are allowed.
    EXPECT_EQ(QexIVDDBAbstractionServices::IsAlmostEqual(nan, nan, 1000), 0);
}

} // namespace
