#pragma once
// Provider capabilities and the answers given to them, as two parallel lists: entry i of one belongs
// to entry i of the other.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexRawColl.h>

class HAVREL_API QexPLMCapabilityRecord {
public:
    void AddCapabilityRecord(std::int32_t capability, std::int32_t result);
    // The result of the first entry with that capability, S_OK; E_FAIL (result unchanged) when none.
    HRESULT GetCapabilityResult(std::int32_t capability, std::int32_t& result) const;

private:
    QexRawCollint _Capabilities;
    QexRawCollint _Results;
};
