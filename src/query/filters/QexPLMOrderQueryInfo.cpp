/*
 * Keeps one fixed sequence, built on the first call, and returns it by value.
 */
#include "QexPLMOrderQueryInfo.h"

QexUloArray<std::int32_t> QexPLMOrderQueryInfo::Get() {
    static const QexUloArray<std::int32_t> order{0, 4, 3, 1, 2};
    return order;
}
