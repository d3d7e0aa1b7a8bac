#pragma once
// Handle of a path attribute: a simple attribute that the elements of a path carry. Two handles are
// equal when their identifiers are (the null handle's is empty).
#include <qex/QexPLMPathHandle.h>
#include <qex/QexUloKeyString.h>

class HQMIDicSimple;

class QexPLMPathAttributeH : public QexPLMPathHandle {
public:
    QexPLMPathAttributeH() = default;
    // The null handle for a null simple or without the metadata model's hooks.
    explicit QexPLMPathAttributeH(HQMIDicSimple* simple);

    // The attribute's name; empty for the null handle.
    QexUloKeyString GetId() const;

    friend bool operator==(const QexPLMPathAttributeH& a, const QexPLMPathAttributeH& b) {
        return a.GetId() == b.GetId();
    }
};
