#include <havrel/QexPLMOperatorsHelpers.h>

QexPLMOperatorsHelpers::QexPLMOperatorsHelpers()
    : MultiValuatedOperators{"CONTAINS_ONEOF"},
      // "LTEQ" before "LT", "GTEQ" after it: callers rely on this order.
      MonoValuatedOperators{"EQ",   "NOT_EQ", "GT",       "LTEQ",    "LT",
                            "GTEQ", "LIKE",   "NOT_LIKE", "BETWEEN", "NOT_BETWEEN"} {}

const QexPLMOperatorsHelpers& QexPLMOperatorsHelpers::kd_env() {
    static const QexPLMOperatorsHelpers theOperators;
    return theOperators;
}
