/*
 * Translates operator texts to codes and back with a single table, scanned from the top in both
 * directions. Several texts may share a code, so a round trip normalises: "==" gives EQ, and EQ
 * gives "EQ".
 */
#include "RelationalOperator.h"

#include <cstring>
#include <iterator>

#include <havrel/HavrelHRESULT.h>
#include <havrel/HavrelImpact.h>
#include <havrel/HavrelToolboxEnv.h>

namespace RelationalOperator {
namespace {

struct Entry {
    Op op;
    const char* text;
};

// Searched in this order; the first text of a code is its canonical text.
constexpr Entry kTable[] = {
    {LIKE, "LIKE"},
    {LIKE, "like"},
    {NOT_LIKE, "NOT_LIKE"},
    {NOT_LIKE, "not_like"},
    {GT, "GT"},
    {GT, "gt"},
    {GT, ">"},
    {GE, "GE"},
    {GE, "ge"},
    {GE, ">="},
    {GE, "GTEQ"},
    {LT, "LT"},
    {LT, "lt"},
    {LT, "<"},
    {LE, "LE"},
    {LE, "le"},
    {LE, "<="},
    {LE, "LTEQ"},
    {EQ, "EQ"},
    {EQ, "eq"},
    {EQ, "="},
    {EQ, "=="},
    {NOT_EQ, "NOT_EQ"},
    {NOT_EQ, "not_eq"},
    {NOT_EQ, "!="},
    {IN, "IN"},
    {IN, "in"},
    {CONTAINS_ONEOF, "CONTAINS_ONEOF"},
    {CONTAINS_ONEOF, "contains_oneof"},
    {NOT_CONTAINS_ONEOF, "NOT_CONTAINS_ONEOF"},
    {NOT_CONTAINS_ONEOF, "not_contains_oneof"},
    {BETWEEN, "BETWEEN"},
    {BETWEEN, "between"},
    {NOT_BETWEEN, "NOT_BETWEEN"},
    {NOT_BETWEEN, "not_between"},
    {IS_NULL, "NULL"},
    {NOT_NULL, "NOT_NULL"},
};

// The caller receives whatever ControlImpact returns when handed E_INVALIDOPERATOR.
HRESULT Unknown() {
    return HavrelImpact::ControlImpact("ActiveUnknownOperator", E_INVALIDOPERATOR, true);
}

} // namespace

HRESULT FromString(const char* iText, Op& oOp) {
    // Cleared first, so a null or unmatched text cannot leave an old operator behind.
    oOp = NoOp;
    if (iText)
        for (const Entry& e : kTable)
            if (std::strcmp(e.text, iText) == 0) {
                oOp = e.op;
                break;
            }
    // The two null operators are found like the others and then withdrawn if the setting is on, so
    // their table entries still serve ToString.
    if ((oOp == IS_NULL || oOp == NOT_NULL) && HavrelToolboxEnv::s().PLM_FORGET_OPERATOR_NULL_NOT_NULL) {
        oOp = NoOp;
        return Unknown();
    }
    return oOp == NoOp ? Unknown() : S_OK;
}

const char* ToString(Op iOp) {
    // The order of the entries matters here, as the first hit wins. NoOp has no entry and ends at
    // the fallback.
    for (const Entry& e : kTable)
        if (e.op == iOp)
            return e.text;
    return "??";
}

} // namespace RelationalOperator
