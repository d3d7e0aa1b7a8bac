/*
 * Implements a statement that keeps the query filter it created last and hands out references to
 * it. CreateQueryFilter has to succeed before GetQueryFilter can. Constructors and destructors of
 * both classes report to the world's counters, which take its mutex, so neither object may be
 * created or destroyed while that mutex is held.
 */
#include <qex/QexPLMAdapterStatement.h>

#include <string>

#include <havrel/QexIPLMQueryFilterNotImpl.h>
#include <qex/QexPLMAdapterWorld.h>

namespace {

// A query filter that knows its mode.
class QueryFilter : public QexIPLMQueryFilterNotImpl {
public:
    explicit QueryFilter(QexPLMQueryFilterEnum::QueryMode mode) : _mode(mode) {
        QexPLMAdapterWorld::Get().Count("QueryFilter", 1);
    }
    ~QueryFilter() override { QexPLMAdapterWorld::Get().Count("QueryFilter", -1); }

    HRESULT GetQueryMode(QexPLMQueryFilterEnum::QueryMode& oMode) override {
        oMode = _mode;
        return S_OK;
    }

private:
    const QexPLMQueryFilterEnum::QueryMode _mode;
};

} // namespace

QexPLMAdapterStatement::QexPLMAdapterStatement(const QexUnicodeString& name,
                                               const QexPLMRepositoryName& repository)
    : _name(name), _repository(repository) {
    QexPLMAdapterWorld::Get().Count("Statement", 1);
}

QexPLMAdapterStatement::~QexPLMAdapterStatement() {
    QexPLMAdapterWorld::Get().Count("Statement", -1);
}

HRESULT QexPLMAdapterStatement::GetName(QexUnicodeString& oName) {
    oName = _name;
    return S_OK;
}

HRESULT QexPLMAdapterStatement::GetQueryFilter(QexIPLMQueryFilter** oFilter) {
    if (!oFilter)
        return E_INVALIDARG;
    *oFilter = _filter.Get();
    if (*oFilter)
        (*oFilter)->AddRef();
    // Fails with a null out until a filter has been created.
    return *oFilter ? S_OK : E_FAIL;
}

HRESULT QexPLMAdapterStatement::CreateQueryFilter(QexIPLMQueryFilter** oFilter,
                                                  QexPLMQueryFilterEnum::QueryMode iMode) {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    // Recorded before the checks, so refused calls show up as well; a mode of value 2 gives
    // "Statement.CreateQueryFilter(2)".
    world.Record("Statement.CreateQueryFilter(" + std::to_string(static_cast<int>(iMode)) + ")");
    if (!oFilter)
        return E_INVALIDARG;
    *oFilter = nullptr;
    // An injected result leaves the filter of an earlier call in place.
    if (const auto injected = world.Injected("Statement.CreateQueryFilter"))
        return *injected;
    // The statement takes over the reference the new filter starts with; the AddRef below is the
    // caller's own.
    _filter.Attach(new QueryFilter(iMode));
    _filter->AddRef();
    *oFilter = _filter.Get();
    return S_OK;
}

QexPLMRepositoryName& QexPLMAdapterStatement::GetRepositoryName(QexPLMRepositoryName& oRepository) {
    oRepository = _repository;
    // Returns the caller's own object, so the result lives as long as the argument does.
    return oRepository;
}
