/*
 * Runs a whole expand in one call, with no separate Init: start objects, level, modes, conditions
 * and type sets all arrive as arguments. No result comes back through a reference; the handler
 * passed last is the only non-const object among the arguments, so results reach the caller
 * through it. The HRESULT reports on the call itself.
 */
#pragma once
// The expand as a server query, implemented by the query-language library ("GetPLMxZUQExpandRequest").
#include <qex/QexHResult.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloSet.h>

#include <havrel/SemanticRelation.h>
#include <havrel/TrimMode.h>

#include <havrel/HavrelApi.h>

class QexIPLMExpandResultHandler;
class QexPLMID;
class QexPLMIDSet;
class QexPLMQueryFilterType;
class QexPLMType;

class HAVREL_API QexIPLMxZUQExpandRequest {
public:
    QexIPLMxZUQExpandRequest() = default;
    QexIPLMxZUQExpandRequest(const QexIPLMxZUQExpandRequest&) = default;
    // 0
    virtual ~QexIPLMxZUQExpandRequest();
    // 1
    virtual HRESULT Expand(const QexPLMIDSet& iObjects, int iLevel, SemanticRelation::Mode iMode,
                           TrimMode::Mode iTrimMode,
                           const QexUloOrderedOSet<QexPLMQueryFilterType>& iSelectCondition,
                           const QexUloSet<QexPLMType>& iIterative,
                           const QexUloSet<QexPLMType>& iNonIterative,
                           const QexPLMIDSet& iMinorExplicitObjects, const QexPLMID& iFilterConfig,
                           QexIPLMExpandResultHandler* iHandler) = 0;
};
