#pragma once
// Type handles from PLM identifiers, and the meta type behind a handle.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMType.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMTypeHArray.h>

class HAVREL_API QexPLMTypeHHelpers {
public:
    QexPLMTypeHHelpers() = delete;

    // One handle per identifier, in order; an empty array when one of them gives the null handle.
    static QexPLMTypeHArray Convert(const QexListValQexPLMID& iIds);
    // The meta type of the handle's type; 5 (not computable) when there is none.
    static QexPLMType::PLMMetaType GetMetaType(const QexPLMTypeH& iHandle);
};
