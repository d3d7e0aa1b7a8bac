#pragma once
// Tells which attribute names are basic attributes of a type (identifiers, type and the like) and how
// they are read. Implemented by the query-language library ("CreateQexPLMxBasicAttributes").
#include <qex/QexHResult.h>
#include <qex/QexUloKind.h>

#include <havrel/HavrelApi.h>

class QexPLMType;
class QexUloKeyString;

class HAVREL_API QexIPLMBasicAttributes {
public:
    QexIPLMBasicAttributes() = default;
    QexIPLMBasicAttributes(const QexIPLMBasicAttributes&) = default;
    // 0
    virtual bool IsBasicAttribute(QexPLMType* iType, const QexUloKeyString& iName) = 0;
    // 1
    virtual bool IsAdditionalBasicAttribute(QexPLMType* iType, const QexUloKeyString& iName) = 0;
    // 2
    virtual HRESULT GetBasicAttributeInfo(QexPLMType* iType, const QexUloKeyString& iName, QexUloKind& oKind,
                                          unsigned char& oMultiValued, unsigned char& oFirstFlag,
                                          unsigned char& oSecondFlag) = 0;
    // 3
    virtual HRESULT GetAdditionalBasicAttributeInfo(QexPLMType* iType, const QexUloKeyString& iName,
                                                    QexUloKind& oKind, unsigned char& oMultiValued,
                                                    unsigned char& oFirstFlag,
                                                    unsigned char& oSecondFlag) = 0;

protected:
    // Never deleted through this class: its owner keeps it for the process.
    ~QexIPLMBasicAttributes() = default;
};
