/*
 * Keeps a running mean from a count and the previous mean, without storing samples. The window is
 * fixed, not sliding: it starts with its first sample, and the first sample after its end replaces
 * the mean.
 */
#include <havrel/QexAsyncLatency.h>

#include <qex/QexUloTime.h>

QexAsyncLatency& QexAsyncLatency::s() {
    static QexAsyncLatency estimator;
    return estimator;
}

HRESULT QexAsyncLatency::AddNewLatency(double iSample) {
    if (iSample < 0)
        return E_FAIL;
    std::lock_guard lock(_update);
    _available.store(1);
    if (QexUloTime::CurrentTimeMillis() <= _windowStart.load() + kWindowMs) {
        // A mean of 100 over 3 samples and a new sample of 200 give (3 * 100 + 200) / 4 = 125.
        _mean.store((_count * _mean.load() + iSample) / (_count + 1));
        ++_count;
    } else {
        _mean.store(iSample);
        _count = 1;
        _windowStart.store(QexUloTime::CurrentTimeMillis());
    }
    return S_OK;
}

HRESULT QexAsyncLatency::GetLatency(double& oMean) const {
    if (!_available.load())
        return E_FAIL;
    oMean = _mean.load();
    return S_OK;
}

bool QexAsyncLatency::IsLatencyAvailable() {
    // Asking is what expires the estimate: GetLatency goes on answering until this has cleared the
    // flag, and the next accepted sample sets it again.
    if (QexUloTime::CurrentTimeMillis() > _windowStart.load() + kAvailabilityMs)
        _available.store(0);
    return _available.load() != 0;
}

int QexAsyncLatency::GetSampleCount() const {
    std::lock_guard lock(_update);
    return _count;
}
