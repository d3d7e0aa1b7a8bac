/*
 * Looks up, creates and attaches mask nodes; a new mask has no class until QexDicAttachMask sets
 * its link and owner and lists it, and from then on QexDicFindMask can return it.
 */
#include <qex/QexDicCreation.h>

QexDicNode* QexDicFindMask(const QexDicNode& owner, std::string_view alias) {
    for (QexDicNode* m : owner.Children(QexDicChildren::Masks))
        if (m->TextOr(QexDicText::Alias, m->name) == alias)
            return m;
    return nullptr;
}

QexDicNode* QexDicNewMask(QexDicStore& store, std::string name, QexDicNode* package, const QexBinary& id,
                          bool packageElement) {
    QexDicNode* mask = store.NewNode(HQMDicMASK, std::move(name));
    mask->package = package;
    // An empty id leaves the uuid as the store created it.
    if (!id.IsEmpty())
        mask->uuid = id;
    if (package && packageElement)
        package->ChildrenToFill(QexDicChildren::Elements).push_back(mask);
    return mask;
}

void QexDicAttachMask(QexDicNode& mask, QexDicNode& owner) {
    mask.Link(QexDicLink::MaskClass) = &owner;
    mask.owner = &owner;
    owner.ChildrenToFill(QexDicChildren::Masks).push_back(&mask);
}
