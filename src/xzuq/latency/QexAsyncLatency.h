#pragma once
// The process-wide latency estimate of the server's answers: the running mean of the samples of a
// ten-minute window, available until the window is an hour old. Samples arrive on the task engine's
// threads while the cost model reads from others: the flag and the mean are atomic, and one mutex
// serialises the updates of two samples that arrive together.
#include <atomic>
#include <cstdint>
#include <mutex>

#include <qex/QexHResult.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncLatency {
public:
    static constexpr std::int64_t kWindowMs = 600000;
    static constexpr std::int64_t kAvailabilityMs = 3600000;

    static QexAsyncLatency& s();
    virtual ~QexAsyncLatency() = default;

    // E_FAIL, nothing changed, for a negative sample.
    HRESULT AddNewLatency(double iSample);
    // E_FAIL while no mean is available; the age of the window is not looked at.
    HRESULT GetLatency(double& oMean) const;
    // False once the window started more than an hour ago (the mean is then no longer available).
    bool IsLatencyAvailable();
    // Samples of the current window.
    int GetSampleCount() const;

private:
    QexAsyncLatency() = default;

    std::atomic<std::int32_t> _available{0};
    std::atomic<double> _mean{0.0};
    std::atomic<std::int64_t> _windowStart{0};
    mutable std::mutex _update; // guards _count and the read-modify-write of mean and window
    std::int32_t _count = 0;
};
