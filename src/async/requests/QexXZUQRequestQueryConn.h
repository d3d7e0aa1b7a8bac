#pragma once
// Connections: those of the identifiers, or when there are none those of a type matching the
// where clause.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <qex/QexUuid.h>

class HAVREL_API QexXZUQRequestQueryConn : public QexXZUQRequestBase {
public:
    QexXZUQRequestQueryConn(const QexUloArray<QexXZUQRequestSelector>& iSelectors)
        : QexXZUQRequestBase(QueryConn, iSelectors) {}

    QexUloArray<QexUuid> ObjectIds;
    QexUnicodeString WhereClause;
    QexUloKeyString TypeName;
    QexUloArray<QexUnicodeString> Vaults;
};
