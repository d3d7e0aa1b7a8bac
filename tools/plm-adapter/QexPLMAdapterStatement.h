#pragma once
// A statement of the stand-in adapter: creates one query filter in a query mode. Statements and their
// filters are counted (kinds "Statement" and "QueryFilter") so that tests see what was released.
#include <havrel/QexIPLMCompStatementNotImpl.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

class QexPLMAdapterStatement : public QexIPLMCompStatementNotImpl {
public:
    QexPLMAdapterStatement(const QexUnicodeString& name, const QexPLMRepositoryName& repository);
    ~QexPLMAdapterStatement() override;

    HRESULT GetName(QexUnicodeString& oName) override;
    HRESULT GetQueryFilter(QexIPLMQueryFilter** oFilter) override;
    HRESULT CreateQueryFilter(QexIPLMQueryFilter** oFilter, QexPLMQueryFilterEnum::QueryMode iMode) override;
    QexPLMRepositoryName& GetRepositoryName(QexPLMRepositoryName& oRepository) override;

private:
    const QexUnicodeString _name;
    const QexPLMRepositoryName _repository;
    QexUloSR<QexIPLMQueryFilter> _filter;
};
