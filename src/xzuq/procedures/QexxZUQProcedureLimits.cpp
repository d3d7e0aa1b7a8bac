/*
 * Cuts a large set of identifiers into chunks small enough for one query. The limit is read from
 * the environment when the single instance is first used, so a later change of the variable has no
 * effect. SplitQueryInstancesRegardlessPnO gets the chunk sizes from BalancedSplit, then fills the
 * chunks in one pass over the set.
 */
#include <havrel/QexxZUQProcedureLimits.h>

#include <qex/QexCheck.h>
#include <qex/QexEnv.h>

QexxZUQProcedureLimits& QexxZUQProcedureLimits::GetInstance() {
    static QexxZUQProcedureLimits instance;
    return instance;
}

QexxZUQProcedureLimits::QexxZUQProcedureLimits() {
    _InitLimit("SplitQueryInstancesRegardlessPnO", 950, _limit);
}

void QexxZUQProcedureLimits::_InitLimit(const QexUnicodeString& variable, int defaultValue, int& limit) {
    // Set first, so that an absent variable or text that does not convert leaves the default.
    limit = defaultValue;
    if (const char* text = QexGetEnv(variable.c_str())) {
        int value = 0;
        if (QexUnicodeString(text).ConvertToNum(&value, "%d") == 1)
            limit = value;
    }
}

HRESULT QexxZUQProcedureLimits::BalancedSplit(int n, int max, QexUloArray<int>& sizes) {
    if (n < 0 || max < 1)
        return E_INVALIDARG;
    if (n <= max) {
        sizes.Append(n);
        return S_OK;
    }
    // Rounds up without forming n + max - 1, which could overflow. For n = 2000 and max = 950, k
    // is 3, base 666 and rest 2, giving 667, 667, 666.
    const int k = n / max + (n % max ? 1 : 0);
    const int base = n / k;
    const int rest = n % k;
    long long total = 0;
    HRESULT hr = S_OK;
    for (int i = 0; i < k; ++i) {
        const int size = i < rest ? base + 1 : base;
        if (!QEX_CHECK(size <= max))
            hr = E_UNEXPECTED;
        total += size;
        sizes.Append(size);
    }
    if (!QEX_CHECK(total == n))
        hr = E_UNEXPECTED;
    return hr;
}

HRESULT
QexxZUQProcedureLimits::SplitQueryInstancesRegardlessPnO(QexUloOSet<QexPLMID_Any>& ids,
                                                         QexUloArray<QexUloOSet<QexPLMID_Any>>& out) const {
    if (ids.IsEmpty() || out.Size() != 0)
        return E_INVALIDARG;
    if (ids.Size() <= _limit) {
        out.Append(ids);
        return S_OK;
    }
    QexUloArray<int> sizes;
    // A limit below 1 ends here, because BalancedSplit answers it with E_INVALIDARG.
    if (const HRESULT hr = BalancedSplit(ids.Size(), _limit, sizes); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    auto at = ids.begin();
    int used = 0;
    for (int i = 1; i <= sizes.Size(); ++i) {
        QexUloOSet<QexPLMID_Any> chunk;
        for (int j = 0; j < sizes[i] && at != ids.end(); ++j, ++at, ++used)
            chunk.Insert(*at);
        out.Append(chunk);
    }
    if (!QEX_CHECK(used == ids.Size() && at == ids.end()))
        return E_UNEXPECTED;
    return S_OK;
}
