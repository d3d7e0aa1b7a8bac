#pragma once
// A flat-table column descriptor: a handle holding one counted reference on a shared column body, or
// none (the null descriptor). Descriptors are equal when they hold the same body; columns of equal
// name in different tables are different. Getters on the null descriptor report a failed check and
// give a fixed answer.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexUloKeyString.h>

class QexPLMAttrDescInt;

class HAVREL_API QexPLMAttrDesc {
public:
    QexPLMAttrDesc() = default;
    QexPLMAttrDesc(const QexPLMAttrDesc& other);
    QexPLMAttrDesc& operator=(const QexPLMAttrDesc& other);
    ~QexPLMAttrDesc();

    int operator==(const QexPLMAttrDesc& other) const { return _body == other._body; }
    int operator!=(const QexPLMAttrDesc& other) const { return _body != other._body; }
    // 0 for the same body (two nulls included), else -1 or 1 by a fixed order of the bodies.
    static int Compare(const QexPLMAttrDesc& a, const QexPLMAttrDesc& b);
    bool IsNull() const { return _body == nullptr; }

    const QexUloKeyString& GetAttrName() const;            // null: the empty key
    AttrTypes GetAttrType() const;                         // null: 20
    unsigned char IsMultivaluated() const;                 // null: 0
    unsigned char IsAcceptEmpty() const;                   // null: 1
    unsigned char HasDefaultDefault() const;               // null: 1
    unsigned char IsUsedForConccurrentEngineering() const; // null: 1

private:
    friend class QexPLMAttrDescManager;
    QexPLMAttrDesc(const QexUloKeyString& name, AttrTypes type, unsigned char multivalued,
                   unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                   unsigned char usedForConcurrentEngineering);
    unsigned char IsFlattened() const; // null: 1
    void SetFlattened(unsigned char flag);

    QexPLMAttrDescInt* _body = nullptr;
};

// The null descriptor, returned by reference where a lookup finds nothing.
HAVREL_API extern const QexPLMAttrDesc QexPLMAttrDesc_Null;
