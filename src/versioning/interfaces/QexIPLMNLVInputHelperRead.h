/*
 * Lets a caller describe a read request piece by piece through an abstract class, so that the code
 * using it needs no knowledge of the implementing type. Steps report through an HRESULT, except
 * GetAsyncIdSetR, which returns a reference to a set of ids.
 */
#pragma once
// Builder of a versioning read request, implemented by a client library and made by its
// QexIPLMNLVInputHelperFactoryRead; the caller deletes it.
#include <qex/QexHResult.h>
#include <qex/QexUloOrderedSet.h>

#include <havrel/HavrelApi.h>

class QexPLMAsyncId;
class QexPLMNLVPropertiesRead;
class QexPLMTypeH;
class QexUloJsonObject;
class QexUloKeyString;
class QexUnicodeString;

// Calls go through the virtual table, so the order of the numbered methods is part of the binary
// contract with implementing libraries; moving one breaks those already built.
class HAVREL_API QexIPLMNLVInputHelperRead {
public:
    // Spelled out because declaring the copy constructor suppresses the implicit default one,
    // which derived builders need.
    QexIPLMNLVInputHelperRead() = default;
    QexIPLMNLVInputHelperRead(const QexIPLMNLVInputHelperRead&) = default;
    // 0
    virtual ~QexIPLMNLVInputHelperRead();
    // 1
    virtual HRESULT AddType(const QexPLMTypeH& iType) = 0;
    // 2
    virtual HRESULT AddName(const QexUnicodeString& iName) = 0;
    // 3
    virtual HRESULT AddPolicy(const QexUnicodeString& iPolicy) = 0;
    // 4
    virtual HRESULT AddPath(const QexUnicodeString& iPath) = 0;
    // 5
    virtual HRESULT AddSelect(const QexUloOrderedSet<QexUloKeyString>& iAttributes) = 0;
    // 6
    virtual HRESULT AddSetId(const QexUloOrderedSet<QexPLMAsyncId>& iIds) = 0;
    // 7
    virtual HRESULT AddId(const QexPLMAsyncId& iId) = 0;
    // 8
    virtual HRESULT GetJson(QexUloJsonObject& oBody) const = 0;
    // 9
    virtual const QexUloOrderedSet<QexPLMAsyncId>& GetAsyncIdSetR() const = 0;
    // 10
    virtual HRESULT Build() = 0;
    // 11
    virtual HRESULT AddOptions(const QexPLMNLVPropertiesRead& iOptions) = 0;
};
