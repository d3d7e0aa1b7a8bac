#pragma once
// Handle of a path type: a dictionary path type, or a sub-relationship that specializes one. Two
// handles are equal when their identifiers are (the null handle's is empty).
#include <qex/QexPLMPathHandle.h>
#include <qex/QexUloKeyString.h>

class HQMIDicPathType;
class HQMIDicSubRelationship;

class QexPLMPathTypeH : public QexPLMPathHandle {
public:
    QexPLMPathTypeH() = default;
    // The null handle for a null object or without the metadata model's hooks.
    explicit QexPLMPathTypeH(HQMIDicPathType* pathType);
    explicit QexPLMPathTypeH(HQMIDicSubRelationship* subRelationship);
    // Shares an object of the metadata model (one more reference).
    static QexPLMPathTypeH FromImpl(QexUloSharable* object);

    // The path type's identifier; empty for the null handle.
    QexUloKeyString GetId() const;
    // 1 when the path type is of that type or derives from it; 0 for the null handle.
    unsigned char IsKindOf(const QexUloKeyString& type) const;

    friend bool operator==(const QexPLMPathTypeH& a, const QexPLMPathTypeH& b) {
        return a.GetId() == b.GetId();
    }
};
