#pragma once
// Walks of the path-type hierarchy: semantic-relation texts and fathers of dictionary path types and
// sub-relationships. Dictionary data may hold a cycle: walks stop at kMaxDepth.
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

namespace QexPLMPathTypeWalk {

constexpr int kMaxDepth = 1000;

// The sub-relationship or path type an element answers as (both empty for neither).
struct Node {
    HQMIDicSubRelationship_var subRelationship;
    HQMIDicPathType_var pathType;
    bool IsEmpty() const { return subRelationship.IsEmpty() && pathType.IsEmpty(); }
};

Node NodeOf(HQMIDicElement* element);
// The node's texts; E_FAIL for an empty node.
HRESULT SRMetaData(const Node& node, QexUnicodeString& type, QexUnicodeString& role,
                   QexUnicodeString& semantics);
// The node's father element (null at the top); E_FAIL for an empty node.
HRESULT FatherElement(const Node& node, HQMIDicElement_var& father);

} // namespace QexPLMPathTypeWalk
