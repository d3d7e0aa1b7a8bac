#pragma once
// A flat-table leaf filter: a handle holding one counted reference on a shared body, or none (the null
// leaf). Copies share the body; setting the value copies a shared body first, so that a copy never sees
// another handle's later change. Getters on the null leaf report a failed check and give fixed answers.
#include <havrel/AttrTypes.h>
#include <havrel/CaseSensitivity.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrDesc.h>
#include <havrel/RelationalOperator.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>

class QexPLMFTFilterOnAttrDescInt;

class HAVREL_API QexPLMFTFilterOnAttrDesc {
public:
    // The column is the registered one; an unknown column is reported and the leaf keeps the null column.
    QexPLMFTFilterOnAttrDesc(const QexUloKeyString& table, const QexUloKeyString& column,
                             RelationalOperator::Op op, CaseSensitivity::eProp caseSensitivity);
    QexPLMFTFilterOnAttrDesc() = default;
    QexPLMFTFilterOnAttrDesc(const QexPLMFTFilterOnAttrDesc& other);
    QexPLMFTFilterOnAttrDesc& operator=(const QexPLMFTFilterOnAttrDesc& other);
    ~QexPLMFTFilterOnAttrDesc();

    int operator==(const QexPLMFTFilterOnAttrDesc& other) const { return _body == other._body; }
    int operator!=(const QexPLMFTFilterOnAttrDesc& other) const { return _body != other._body; }
    bool IsNull() const { return _body == nullptr; }

    // This handle gets a new body copied from the other's; a null other leaves it unchanged.
    HRESULT Clone(const QexPLMFTFilterOnAttrDesc& other);
    // The null leaf has no value to set: a failed check and E_UNEXPECTED.
    HRESULT SetAnyValue(const QexUloAny& value);

    const QexUloKeyString& GetFlatTableName() const;         // null: the empty key
    const QexPLMAttrDesc& GetAttr() const;                   // null: the null descriptor
    const QexUloKeyString& GetAttrName() const;              // null: the empty key
    AttrTypes GetAttrType() const;                           // null: 20
    unsigned char IsMultivaluated() const;                   // null: 0
    RelationalOperator::Op GetRelationOperatorValue() const; // null: 0
    CaseSensitivity::eProp GetCaseSensitivityValue() const;  // null: 2
    const QexUloAny& GetAnyValue() const;                    // null: an unset value

private:
    QexPLMFTFilterOnAttrDescInt* _body = nullptr;
};

// The null leaf.
HAVREL_API extern const QexPLMFTFilterOnAttrDesc QexPLMFTFilterOnAttrDesc_Null;
