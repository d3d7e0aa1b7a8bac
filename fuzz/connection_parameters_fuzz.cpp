// Reads arbitrary bytes as a connection-parameter stream. A block that reads must stream back to a
// block that reads again and streams to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <havrel/QexPLMConnectionParameters.h>

namespace {

std::unique_ptr<QexBinary> Stream(QexPLMConnectionParameters* p) {
    QexBinary* block = nullptr;
    if (FAILED(QexPLMConnectionParameters::StreamParameters(p, &block)) || !block)
        std::abort();
    return std::unique_ptr<QexBinary>(block);
}

QexUloSR<QexPLMConnectionParameters> Unstream(const QexBinary& block, HRESULT& hr) {
    QexPLMConnectionParameters* p = nullptr;
    hr = QexPLMConnectionParameters::UnstreamParameters(&block, &p);
    if (FAILED(hr) != (p == nullptr))
        std::abort();
    QexUloSR<QexPLMConnectionParameters> held;
    held.Attach(p);
    return held;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HRESULT hr = S_OK;
    const auto first = Unstream(QexBinary(data, size), hr);
    if (FAILED(hr))
        return 0;
    const auto once = Stream(first.Get());
    const auto second = Unstream(*once, hr);
    if (FAILED(hr) || second->Size() != first->Size())
        std::abort();
    if (!(*Stream(second.Get()) == *once))
        std::abort();
    return 0;
}
