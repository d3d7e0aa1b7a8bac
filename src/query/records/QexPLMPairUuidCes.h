#pragma once
// A UUID and a change stamp.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMCEStamp.h>
#include <qex/QexUuid.h>

class HAVREL_API QexPLMPairUuidCes {
public:
    // A new UUID and the invalid change stamp.
    QexPLMPairUuidCes();
    QexPLMPairUuidCes(const QexUuid& uuid, const QexPLMCEStamp& stamp) : _uuid(uuid), _stamp(stamp) {}
    QexPLMPairUuidCes(const QexPLMPairUuidCes&) = default;
    QexPLMPairUuidCes& operator=(const QexPLMPairUuidCes&) = default;

    const QexUuid& GetUuid() const { return _uuid; }
    const QexPLMCEStamp& GetCEStamp() const { return _stamp; }

private:
    QexUuid _uuid;
    QexPLMCEStamp _stamp;
};
