/*
 * Splits a query into two calls: Init receives every input, and Execute takes none, so what it
 * queries must have been given before. The result set comes back through a pointer reference. The
 * virtuals are called across a library boundary, so their order and signatures must match those
 * the implementing library was built with.
 */
#pragma once
// Query of objects by physical identifier, implemented by a client library
// ("CreatexZUQBasicQueryOnPhysicalIds" or "CreateBasicQueryOnPhysicalIdsUsingQF") behind the facade
// QexPLMBasicQueryOnPhysicalIds.
#include <qex/QexHResult.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUloOrderedSet.h>

#include <havrel/HavrelApi.h>

class QexIPLMCompRecordReadSet;
class QexPLMAsyncId;
class QexPLMRepositoryName;
class QexUloKeyString;

class HAVREL_API QexIPLMBasicQueryOnPhysicalIds {
public:
    // Declaring the copy constructor suppresses the implicit default one, which derived classes
    // still need.
    QexIPLMBasicQueryOnPhysicalIds() = default;
    QexIPLMBasicQueryOnPhysicalIds(const QexIPLMBasicQueryOnPhysicalIds&) = default;
    // 0
    virtual ~QexIPLMBasicQueryOnPhysicalIds();
    // 1
    virtual HRESULT Init(const QexPLMRepositoryName& iRepository, const QexUloOSet<QexPLMAsyncId>& iIds,
                         const QexUloOrderedSet<QexUloKeyString>& iFirstNames,
                         const QexUloOrderedSet<QexUloKeyString>& iSecondNames, int iIdMode) = 0;
    // 2
    virtual HRESULT Execute(QexIPLMCompRecordReadSet*& oSet) = 0;
};
