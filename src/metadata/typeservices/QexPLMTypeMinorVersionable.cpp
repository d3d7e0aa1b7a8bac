// The minor-versionable descendants of a type, found through the type services.
#include <havrel/QexPLMType.h>

#include <havrel/QexPLMPrivateTypeServices.h>
#include <qex/HQMIDicClass.h>

bool QexPLMType::IsParentOfMinorVersionableType() {
    // Only a yes is remembered: after a no, the next call searches the descendants again.
    if (_ParentOfMinorVersionable)
        return true;
    QexUloSet<QexPLMType*> descendants;
    QexPLMPrivateTypeServices::GetChildren(this, descendants, -1);
    for (QexPLMType* child : descendants) {
        // Once one child has matched, the rest are skipped instead of leaving the function,
        // because the release loop below must still run.
        if (_ParentOfMinorVersionable || !child->_DicClass)
            continue;
        QexUnicodeString value;
        if (SUCCEEDED(child->_DicClass->GetPropertyValue(QexUnicodeString("NewMinorRevisionAvailability"),
                                                         value, 0)) &&
            value.str() == "Yes")
            _ParentOfMinorVersionable = true;
    }
    // Gives back the reference held on each descendant; an early return above this loop would leak
    // them.
    for (QexPLMType* child : descendants)
        child->Release();
    return _ParentOfMinorVersionable;
}
