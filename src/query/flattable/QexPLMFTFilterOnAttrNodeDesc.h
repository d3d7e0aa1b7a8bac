#pragma once
// A flat-table node filter: a handle holding one counted reference on a shared body, or none (the null
// node). A node holds leaves or child nodes, never both; the where clause of a flat-table read is
// written from the tree. Copying or assigning a node shares its body and freezes it, for the copy and
// for the handle copied from alike (even through a const reference: a node being copied is not shared
// between threads); Clone gives an independent, editable deep copy.
#include <havrel/ConditionalOperator.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrDesc.h>
#include <havrel/QexPLMFTFilterOnAttrDesc.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>

class QexPLMFTFilterOnAttrNodeDescInt;

class HAVREL_API QexPLMFTFilterOnAttrNodeDesc {
public:
    explicit QexPLMFTFilterOnAttrNodeDesc(ConditionalOperator::eProp op);
    QexPLMFTFilterOnAttrNodeDesc() = default;
    QexPLMFTFilterOnAttrNodeDesc(const QexPLMFTFilterOnAttrNodeDesc& other);
    QexPLMFTFilterOnAttrNodeDesc& operator=(const QexPLMFTFilterOnAttrNodeDesc& other);
    ~QexPLMFTFilterOnAttrNodeDesc();

    int operator==(const QexPLMFTFilterOnAttrNodeDesc& other) const { return _body == other._body; }
    int operator!=(const QexPLMFTFilterOnAttrNodeDesc& other) const { return _body != other._body; }
    bool IsNull() const { return _body == nullptr; }

    // E_UNEXPECTED after a failed check on a null or frozen node, or one holding the other kind.
    HRESULT Add(const QexPLMFTFilterOnAttrDesc& leaf);
    // Adding a child freezes it.
    HRESULT Add(const QexPLMFTFilterOnAttrNodeDesc& child);
    // A null node gets a new editable body; a frozen one refuses (failed check, E_UNEXPECTED).
    HRESULT SetConditionalOperatorValue(ConditionalOperator::eProp op);
    ConditionalOperator::eProp GetConditionalOperatorValue() const; // null: failed check, 0

    // A node holding both kinds or neither is malformed: failed check, false or an empty array. The
    // null node reads as a leaf node; its lists are empty after a failed check.
    unsigned char IsLeaf() const;
    const QexUloArray<QexPLMFTFilterOnAttrDesc>& GetListOfTerminalNode() const;
    const QexUloArray<QexPLMFTFilterOnAttrNodeDesc>& GetListOfIntermediateNode() const;

    // Deep copy of other into this handle, which must be null (else failed check, E_UNEXPECTED).
    HRESULT Clone(const QexPLMFTFilterOnAttrNodeDesc& other);

private:
    friend class QexPLMFlatTableRowToWrite;

    HRESULT _Add(const QexPLMFTFilterOnAttrDesc& leaf);
    HRESULT _Add(const QexPLMFTFilterOnAttrNodeDesc& child);
    unsigned char _IsRuleVerified() const;
    // The value of the first leaf on the column, children searched in order; unset when none.
    QexUloAny _Search(const QexPLMAttrDesc& column) const;
    void Freeze() const;

    QexPLMFTFilterOnAttrNodeDescInt* _body = nullptr;
};

// The null node.
HAVREL_API extern const QexPLMFTFilterOnAttrNodeDesc QexPLMFTFilterOnAttrNodeDesc_Null;
