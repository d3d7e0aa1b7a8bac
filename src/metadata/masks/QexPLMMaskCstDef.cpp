/*
 * Keeps the alias table in a function-local static, so concurrent first calls still construct it
 * once.
 */
#include <havrel/QexPLMMaskCstDef.h>

const QexPLMMaskCstDef& QexPLMMaskCstDef::s() {
    static const QexPLMMaskCstDef table;
    return table;
}
