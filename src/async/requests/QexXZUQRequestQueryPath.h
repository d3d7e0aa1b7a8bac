#pragma once
// Path objects of the identifiers; built by callers outside the library.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <qex/QexUuid.h>

class HAVREL_API QexXZUQRequestQueryPath : public QexXZUQRequestBase {
public:
    QexXZUQRequestQueryPath(const QexUloArray<QexXZUQRequestSelector>& iSelectors)
        : QexXZUQRequestBase(QueryPath, iSelectors) {}

    QexUloArray<QexUuid> ObjectIds;
    QexUnicodeString WhereClause;
    QexUloArray<QexUnicodeString> Vaults;
    std::uint64_t PathOption = 0;
};
