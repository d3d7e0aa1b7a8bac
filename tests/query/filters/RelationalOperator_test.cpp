/*
 * Converts relational operators between text and enumeration, and pins the fixed names, order and
 * flag values used in queries. Several texts may lead to one operator, but each operator writes
 * back a single canonical text, so reading and then writing can change the spelling. Unknown text
 * gives an error code and NoOp, while unknown numbers give a placeholder text.
 */
#include <gtest/gtest.h>

#include <string>

#include <havrel/HavrelHRESULT.h>
#include <havrel/QexPLMOrderQueryInfo.h>
#include <havrel/QexPLMQFTypeClassifCst.h>
#include <havrel/RelationalOperator.h>
#include <havrel/SemanticRelation.h>

namespace {

using RelationalOperator::Op;

TEST(RelationalOperator, ReadsEveryAcceptedTextAndWritesTheCanonicalOne) {
    struct Case {
        const char* text;
        Op op;
        const char* canonical;
    };
    const Case cases[] = {
        {"LIKE", RelationalOperator::LIKE, "LIKE"},
        {"not_like", RelationalOperator::NOT_LIKE, "NOT_LIKE"},
        {">", RelationalOperator::GT, "GT"},
        {"GTEQ", RelationalOperator::GE, "GE"},
        {"<", RelationalOperator::LT, "LT"},
        {"<=", RelationalOperator::LE, "LE"},
        {"==", RelationalOperator::EQ, "EQ"},
        {"=", RelationalOperator::EQ, "EQ"},
        {"!=", RelationalOperator::NOT_EQ, "NOT_EQ"},
        {"in", RelationalOperator::IN, "IN"},
        {"contains_oneof", RelationalOperator::CONTAINS_ONEOF, "CONTAINS_ONEOF"},
        {"between", RelationalOperator::BETWEEN, "BETWEEN"},
        {"NOT_BETWEEN", RelationalOperator::NOT_BETWEEN, "NOT_BETWEEN"},
        {"not_contains_oneof", RelationalOperator::NOT_CONTAINS_ONEOF, "NOT_CONTAINS_ONEOF"},
        {"NULL", RelationalOperator::IS_NULL, "NULL"},
        {"NOT_NULL", RelationalOperator::NOT_NULL, "NOT_NULL"}};
    for (const Case& c : cases) {
        Op op = RelationalOperator::NoOp;
        EXPECT_EQ(RelationalOperator::FromString(c.text, op), S_OK) << c.text;
        EXPECT_EQ(op, c.op) << c.text;
        // Symbols are not written back: both == and = read as EQ and come out as EQ, and GTEQ
        // comes out as GE.
        EXPECT_STREQ(RelationalOperator::ToString(op), c.canonical);
    }
    EXPECT_STREQ(RelationalOperator::ToString(RelationalOperator::NoOp), "??");
    // A number that names no operator gets the same placeholder as NoOp.
    EXPECT_STREQ(RelationalOperator::ToString(Op(16)), "??");
}

TEST(RelationalOperator, RefusesUnknownTextsExactly) {
    // Case matters: LIKE is accepted but Like is not. Spaces are not trimmed, and a null pointer
    // is refused just like an empty text.
    for (const char* text : {"null", "Like", " EQ", "", "=>", static_cast<const char*>(nullptr)}) {
        // Starting from a real operator shows that a refusal resets the output to NoOp, so a stale
        // operator cannot survive.
        Op op = RelationalOperator::EQ;
        EXPECT_EQ(RelationalOperator::FromString(text, op), E_INVALIDOPERATOR) << (text ? text : "null");
        EXPECT_EQ(op, RelationalOperator::NoOp);
    }
}

TEST(QueryVocabularies, SemanticModesOrderAndClassification) {
    EXPECT_STREQ(SemanticRelation::ToString(SemanticRelation::FullSR), "FullSR");
    EXPECT_STREQ(SemanticRelation::ToString(SemanticRelation::NoneSR), "NoneSR");
    EXPECT_STREQ(SemanticRelation::ToString(SemanticRelation::Mode(5)), "Unknown Mode");
    const QexUloArray<std::int32_t> order = QexPLMOrderQueryInfo::Get();
    EXPECT_EQ(order, (QexUloArray<std::int32_t>{0, 4, 3, 1, 2}));
    const QexPLMQFTypeClassifCst& c = QexPLMQFTypeClassifCst::s();
    // The same address both times: s() hands out one shared instance.
    EXPECT_EQ(&c, &QexPLMQFTypeClassifCst::s());
    // 31 is binary 11111, so together the flags fill the five lowest bits and none above.
    EXPECT_EQ(c.Nothing | c.Attributes | c.AssociatedObjects | c.SelectCriteria |
                  c.MandatorySemanticRelations | c.Sixth,
              31);
}

} // namespace
