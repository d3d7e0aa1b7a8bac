/*
 * Keeps capability answers in the order added and finds one by linear search.
 */
#include <havrel/QexPLMCapabilityRecord.h>

void QexPLMCapabilityRecord::AddCapabilityRecord(std::int32_t capability, std::int32_t result) {
    _Capabilities.Append(capability);
    _Results.Append(result);
}

HRESULT QexPLMCapabilityRecord::GetCapabilityResult(std::int32_t capability, std::int32_t& result) const {
    // Indexes start at 1. After adding (5, 0) and (5, 1), asking for 5 gives 0.
    for (int i = 1; i <= _Capabilities.Size(); ++i)
        if (_Capabilities[i] == capability) {
            result = _Results[i];
            return S_OK;
        }
    return E_FAIL;
}
