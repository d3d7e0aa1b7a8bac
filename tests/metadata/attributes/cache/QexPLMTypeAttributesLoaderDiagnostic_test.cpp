/*
 * Checks the trace lines written while a type's attributes are loaded for a watched mask, when two
 * attributes share an order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>

#include "AttributeDictionaryFixture.h"

namespace {

class AttributeCacheDiagnostic : public AttributeDictionaryFixture {};

TEST_F(AttributeCacheDiagnostic, RepeatedOrdersOfTheWatchedMaskAreReportedWithoutRefilling) {
    // The settings come from the environment of the test process, so an ordinary run skips this
    // test.
    if (!std::getenv("DicoTracesForTypeName"))
        GTEST_SKIP() << "runs with the order diagnostic's settings";
    QexTraceCapture traces(false);
    QexCheckCapture checks;
    QexPLMType* part = Type("AttrPart");
    QexDicTesting::ResetCounts();
    int count = 0;
    ASSERT_EQ(part->AttributeCount(2, &count), S_OK);
    // A_dup2 is counted along with A_dup1 and A_big: a repeated order is reported, but the
    // attribute is not dropped.
    EXPECT_EQ(count, 3);
    // One fill: the diagnostic reads the cache, it does not fill it again.
    EXPECT_EQ(QexDicTesting::CallCount("AttrPart", "ListMasks"), 1u);
    std::vector<std::string> lines;
    for (const QexTraceLine& line : traces.Lines())
        if (line.channel == "DicoTraces")
            lines.push_back(line.text);
    // The whole list is compared, so order matters: A_dup2 gets an error between two rules in
    // place of its dump line.
    const std::string rule = "***ERROR***********************************************************************"
                             "***********************";
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "->QexPLMType::_Dump(): typeName AttrPartattr name: A_dup1 order: 1",
                  rule,
                  "***ERROR*** typeName AttrPart, attr name: A_dup2, order: 1 already used by attr A_dup1",
                  rule,
                  "->QexPLMType::_Dump(): typeName AttrPartattr name: A_big order: 999",
              }));
}

} // namespace
