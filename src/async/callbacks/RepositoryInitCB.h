#pragma once
// The answer of init_repo: the values of its one row, as identifiers.
#include <havrel/HavrelApi.h>
#include <havrel/RepositoryRowsCB.h>
#include <qex/QexUloArray.h>
#include <qex/QexUuid.h>

class HAVREL_API RepositoryInitCB : public RepositoryRowsCB {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* iAnswer) override;
    const QexUloArray<QexUuid>& GetIdentifiers() const { return _ids; }

private:
    QexUloArray<QexUuid> _ids;
};
