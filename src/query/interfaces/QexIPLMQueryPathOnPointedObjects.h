/*
 * Follows the Init then Execute pattern: the repository, the identifiers and an integer path
 * filter go in first, and Execute yields a record set through a pointer reference. Reordering the
 * virtuals breaks implementers that are not rebuilt.
 */
#pragma once
// Query of the paths to pointed objects, implemented by a client library
// ("CreatePLMxQueryPathOnPointedObjects").
#include <qex/QexHResult.h>
#include <qex/QexUloOSet.h>

#include <havrel/HavrelApi.h>

class QexIPLMCompRecordReadSet;
class QexPLMAsyncId;
class QexPLMRepositoryName;

class HAVREL_API QexIPLMQueryPathOnPointedObjects {
public:
    QexIPLMQueryPathOnPointedObjects() = default;
    QexIPLMQueryPathOnPointedObjects(const QexIPLMQueryPathOnPointedObjects&) = default;
    // 0
    virtual ~QexIPLMQueryPathOnPointedObjects();
    // 1
    virtual HRESULT Init(const QexPLMRepositoryName& iRepository, const QexUloOSet<QexPLMAsyncId>& iIds,
                         int iPathFilter) = 0;
    // 2
    virtual HRESULT Execute(QexIPLMCompRecordReadSet*& oSet) = 0;
};
