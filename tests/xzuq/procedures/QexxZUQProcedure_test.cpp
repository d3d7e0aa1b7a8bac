/*
 * Covers the value type that pairs a procedure name with a three-number version. It is built from
 * parts or from a name.major.minor.patch text, and malformed input yields an empty or zeroed value
 * instead of an error code. Ordering and hashing both use name and version, which is what lets a
 * QexUloOSet hold several versions of one procedure.
 */
#include <havrel/QexxZUQProcedure.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloOSet.h>

namespace {

TEST(QexxZUQProcedure, ReadsAndWritesItsTextForm) {
    const QexxZUQProcedure p(QexUnicodeString("check_instantiated_bo.1.0.0"));
    EXPECT_EQ(p.GetName(), "check_instantiated_bo");
    int major = -1, minor = -1, patch = -1;
    p.GetVersion(major, minor, patch);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(patch, 0);
    EXPECT_EQ(p.GetVersionAsString(), "1.0.0");
    EXPECT_EQ(p.ToString(), "check_instantiated_bo.1.0.0");
    EXPECT_EQ(QexxZUQProcedure("p", -2, 10, 300).ToString(), "p.-2.10.300");
    EXPECT_EQ(QexxZUQProcedure().ToString(), ".0.0.0");
}

TEST(QexxZUQProcedure, NumbersThatDoNotReadGiveZero) {
    QexCheckCapture checks;
    EXPECT_EQ(QexxZUQProcedure(QexUnicodeString("p.x.2.")).ToString(), "p.0.2.0");
    // A number must read as a whole: 1x gives 0, not 1.
    EXPECT_EQ(QexxZUQProcedure(QexUnicodeString("p.1x.2.3")).ToString(), "p.0.2.3");
    // An unreadable number is replaced silently, unlike a wrong count of parts.
    EXPECT_TRUE(checks.Failed().empty());
}

TEST(QexxZUQProcedure, TextNotInFourPartsGivesTheEmptyProcedureAndAFailedCheck) {
    // The dot is the only separator, so my.proc.1.0.0 falls into five parts and a name cannot
    // contain a dot.
    for (const char* text : {"", "name", "name.1.0", "my.proc.1.0.0", "a.1.2.3.4"}) {
        QexCheckCapture checks;
        const QexxZUQProcedure p{QexUnicodeString(text)};
        EXPECT_EQ(p.ToString(), ".0.0.0") << text;
        EXPECT_EQ(checks.Failed().size(), 1u) << text;
    }
}

TEST(QexxZUQProcedure, ComparesNameThenVersionAndNullSortsFirst) {
    const QexxZUQProcedure a("a", 1, 2, 3), b("b", 0, 0, 0), a124("a", 1, 2, 4), a200("a", 2, 0, 0),
        a_neg("a", -1, 9, 9);
    EXPECT_EQ(a.CompareTo(&a), 0);
    EXPECT_LT(a.CompareTo(&b), 0);
    EXPECT_GT(b.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(&a124), -1);
    EXPECT_EQ(a200.CompareTo(&a124), 1);
    // Numbers compare as signed, and the major decides: -1.9.9 sorts below 1.2.3.
    EXPECT_EQ(a_neg.CompareVersion(&a), -1);
    EXPECT_EQ(a.CompareName(&a200), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_EQ(a.CompareName(nullptr), 1);
    EXPECT_EQ(a.CompareVersion(nullptr), 1);
    EXPECT_EQ(QexxZUQProcedure::Compare(nullptr, &a), -1);
    EXPECT_EQ(QexxZUQProcedure::Compare(&a, nullptr), 1);
    EXPECT_EQ(QexxZUQProcedure::Compare(nullptr, nullptr), 0);
}

TEST(QexxZUQProcedure, HashesNameAndVersionExactly) {
    const QexxZUQProcedure p("query_bus", 2, 3, 1);
    std::uint32_t h = QexUnicodeString("query_bus").ComputeHashKey();
    // The name's key is mixed with major, minor and patch in that order, in unsigned 32-bit
    // arithmetic that wraps on overflow.
    h = (((h + 527u) * 31u + 2u) * 31u + 3u) * 31u + 1u;
    EXPECT_EQ(p.Hash(), h);
    EXPECT_EQ(QexxZUQProcedure::Hash(&p), h);
    EXPECT_EQ(QexxZUQProcedure::Hash(nullptr), 0u);
    const QexxZUQProcedure negative("n", -1, 0, 0);
    std::uint32_t hn = QexUnicodeString("n").ComputeHashKey();
    // A major of -1 enters the hash as 0xFFFFFFFF; the zero minor and patch leave just their
    // multiplications.
    hn = (((hn + 527u) * 31u + 0xFFFFFFFFu) * 31u) * 31u;
    EXPECT_EQ(negative.Hash(), hn);
}

TEST(QexxZUQProcedure, SetsKeepOneOfEachVersion) {
    QexUloOSet<QexxZUQProcedure> set;
    EXPECT_EQ(set.Insert(QexxZUQProcedure("p", 1, 0, 0)), S_OK);
    // An equal name and version is a duplicate, reported by S_FALSE.
    EXPECT_EQ(set.Insert(QexxZUQProcedure("p", 1, 0, 0)), S_FALSE);
    EXPECT_EQ(set.Insert(QexxZUQProcedure("p", 0, 9, 0)), S_OK);
    // 0.9.0 was inserted last but comes first, since the set is ordered by CompareTo's rule.
    EXPECT_EQ(set.begin()->GetVersionAsString(), "0.9.0");
}

} // namespace
