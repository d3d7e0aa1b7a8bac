/*
 * Treats a sub-relationship and a path type alike by forwarding each call to whichever one the
 * node holds.
 */
#include <havrel/QexPLMPathTypeWalk.h>

#include <havrel/QexPLMDicQuery.h>

namespace QexPLMPathTypeWalk {

// The path type is asked for only when the sub-relationship query fails, so at most one member is
// filled; a null element gives an empty node.
Node NodeOf(HQMIDicElement* element) {
    Node node;
    if (element && FAILED(QexPLMDicQuery(element, node.subRelationship)))
        QexPLMDicQuery(element, node.pathType);
    return node;
}

HRESULT SRMetaData(const Node& node, QexUnicodeString& type, QexUnicodeString& role,
                   QexUnicodeString& semantics) {
    if (node.subRelationship)
        return node.subRelationship->GetSRMetaData(type, role, semantics);
    if (node.pathType)
        return node.pathType->GetSRMetaData(type, role, semantics);
    return E_FAIL;
}

HRESULT FatherElement(const Node& node, HQMIDicElement_var& father) {
    if (node.subRelationship)
        return node.subRelationship->GetFather(father.Out());
    if (node.pathType)
        return node.pathType->GetFather(father.Out());
    return E_FAIL;
}

} // namespace QexPLMPathTypeWalk
