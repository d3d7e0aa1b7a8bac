/*
 * Offers independent translation steps, each returning an HRESULT and delivering its result
 * through reference parameters. Unlike the query interfaces there is no Init: every call carries
 * the type, table, filter or columns it works on. FillRowDefinition is the one that adds to an
 * object the caller already has, where the others write texts or a key. The virtuals form a binary
 * contract with the implementing library, so a new one belongs at the end.
 */
#pragma once
// Read and write tools of server queries, implemented by the query-language library
// ("GetPLMRWxZUQBuilderTools"): select names, flat-table columns, where-clauses, row definitions and
// type keys.
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>

#include <havrel/HavrelApi.h>

// Forward declarations suffice because these types appear only behind pointers and references or
// as template arguments; a caller that builds the arguments includes the full headers.
class QexPLMAttrDesc;
class QexPLMFTFilterOnAttrNodeDesc;
class QexPLMType;
class QexUloKeyString;
class QexUnicodeString;
namespace QexA5 {
class CsvRowDefinition;
}

class HAVREL_API QexIPLMRWxZUQ {
public:
    QexIPLMRWxZUQ() = default;
    QexIPLMRWxZUQ(const QexIPLMRWxZUQ&) = default;
    // 0
    virtual ~QexIPLMRWxZUQ();
    // 1
    virtual HRESULT GetSelectNames(QexPLMType* iType, const QexUnicodeString& iAttribute,
                                   QexUnicodeString& oSelect, QexUnicodeString& oSizeSelect,
                                   QexUnicodeString& oIsSetSelect) = 0;
    // 2
    virtual HRESULT GetColumnSelectNames(const QexUloKeyString& iTable, const QexUnicodeString& iAttribute,
                                         int iAttributeType, int iOption, QexUnicodeString& oSelect,
                                         QexUnicodeString& oSecondSelect) = 0;
    // 3
    virtual HRESULT BuildWhereClause(const QexPLMFTFilterOnAttrNodeDesc& iFilter,
                                     QexUnicodeString& oClause) = 0;
    // 4
    virtual HRESULT FillRowDefinition(QexA5::CsvRowDefinition& ioDefinition,
                                      const QexUloArray<QexPLMAttrDesc>& iColumns) = 0;
    // 5
    virtual HRESULT GetTypeKey(QexPLMType* iType, QexUloKeyString& oKey) = 0;
};
