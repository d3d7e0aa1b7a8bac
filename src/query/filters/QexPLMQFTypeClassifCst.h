#pragma once
// The flags that classify what a per-type part of a query filter holds. Built once per process.
#include <cstdint>

#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMQFTypeClassifCst {
public:
    static const QexPLMQFTypeClassifCst& s();

    const std::uint16_t Nothing = 0;
    const std::uint16_t Attributes = 1;
    const std::uint16_t AssociatedObjects = 2;
    const std::uint16_t SelectCriteria = 4;
    const std::uint16_t MandatorySemanticRelations = 8;
    const std::uint16_t Sixth = 16;

private:
    QexPLMQFTypeClassifCst() = default;
};
