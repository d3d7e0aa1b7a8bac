#pragma once
// The two lists of query operators that attributes offer: one for multi-valued attributes, one for
// all others. One process-wide instance, built on first use.
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

#include <havrel/HavrelApi.h>

struct HAVREL_API QexPLMOperatorsHelpers {
    QexUloArray<QexUnicodeString> MultiValuatedOperators;
    QexUloArray<QexUnicodeString> MonoValuatedOperators;

    QexPLMOperatorsHelpers(const QexPLMOperatorsHelpers&) = default;
    QexPLMOperatorsHelpers(QexPLMOperatorsHelpers&&) = default;
    QexPLMOperatorsHelpers& operator=(const QexPLMOperatorsHelpers&) = default;
    QexPLMOperatorsHelpers& operator=(QexPLMOperatorsHelpers&&) = default;
    ~QexPLMOperatorsHelpers() = default;

    // Built once under the thread-safe initialisation of local statics, destroyed at unload.
    static const QexPLMOperatorsHelpers& kd_env();

private:
    QexPLMOperatorsHelpers();
};
