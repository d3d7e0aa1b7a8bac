#pragma once
// Business objects: those of the identifiers, or when there are none those of a type matching the
// where clause.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <qex/QexUuid.h>

class HAVREL_API QexXZUQRequestQueryBus : public QexXZUQRequestBase {
public:
    QexXZUQRequestQueryBus(const QexUloArray<QexXZUQRequestSelector>& iSelectors)
        : QexXZUQRequestBase(QueryBus, iSelectors) {}

    QexUloArray<QexUuid> ObjectIds;
    QexUnicodeString WhereClause;
    QexUloKeyString TypeName;
    QexUloArray<QexUnicodeString> Vaults;
};
