#pragma once
// The process's map from physical identifiers to the "from" and "to" PLM identifiers of resolved
// objects; emptied whenever a resolution key changes. Not guarded: used from one thread at a time.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMObserver.h>
#include <qex/QexPLMID.h>
#include <qex/QexUloOHMap.h>
#include <qex/QexUuid.h>

class HAVREL_API QexPLMZUvadoFromToService : public QexPLMObserver {
public:
    static QexPLMZUvadoFromToService& s();

    // Empties both maps; S_OK.
    HRESULT Refresh() override;
    virtual ~QexPLMZUvadoFromToService();

    // E_FAIL when the identifier is absent.
    HRESULT GetPLMIdFrom(const QexUuid& physicalId, QexPLMID& out) const;
    HRESULT GetPLMIdTo(const QexUuid& physicalId, QexPLMID& out) const;
    // S_OK when newly entered; S_FALSE when the map holds that identifier already (its entry stays).
    HRESULT SetPLMIdFrom(const QexUuid& physicalId, const QexPLMID& id);
    HRESULT SetPLMIdTo(const QexUuid& physicalId, const QexPLMID& id);
    bool IsEmpty() const;

private:
    QexPLMZUvadoFromToService() = default;

    QexUloOHMap<QexUuid, QexPLMID> _from;
    QexUloOHMap<QexUuid, QexPLMID> _to;
};
