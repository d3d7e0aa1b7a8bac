#pragma once
// The split limit of instance queries: the largest number of identifiers one query names, read once
// from "SplitQueryInstancesRegardlessPnO" (decimal, 950 when absent), and the balanced split of a count.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMID_Any.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexxZUQProcedureLimits {
public:
    static QexxZUQProcedureLimits& GetInstance();
    virtual ~QexxZUQProcedureLimits() = default;

    std::int32_t GetLimit() const { return _limit; }

    // Appends the sizes of ceiling(n / max) chunks of n that differ by at most one, the larger first
    // (one chunk of n when n <= max, also for 0). E_INVALIDARG for n < 0 or max < 1.
    static HRESULT BalancedSplit(int n, int max, QexUloArray<int>& sizes);
    // Cuts ids, in set order, into balanced runs of at most the limit. E_INVALIDARG for an empty id set
    // or a non-empty output.
    HRESULT SplitQueryInstancesRegardlessPnO(QexUloOSet<QexPLMID_Any>& ids,
                                             QexUloArray<QexUloOSet<QexPLMID_Any>>& out) const;

private:
    QexxZUQProcedureLimits();
    static void _InitLimit(const QexUnicodeString& variable, int defaultValue, int& limit);

    std::int32_t _limit = 950;
};
