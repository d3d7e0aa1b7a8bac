/*
 * Gives access to one shared table of dictionary constants and answers questions by comparing
 * names and keys with its members. The table is built on the first call of cst, once even if
 * several threads arrive together, and s returns the same object.
 */
#include <havrel/QexPLMDicCstDef.h>

const QexPLMDicCstDef& QexPLMDicCstDef::cst() {
    static const QexPLMDicCstDef table;
    return table;
}

const QexPLMDicCstDef& QexPLMDicCstDef::s() {
    return cst();
}

bool QexPLMDicCstDef::IsKeepFormatAndMagnitudeSupported(const QexPLMRepositoryName& repository) const {
    return repository == rnPLM1;
}

// Accepts two repositories more than the format and magnitude test above.
bool QexPLMDicCstDef::IsNoDefaultSupported(const QexPLMRepositoryName& repository) const {
    return repository == rnPLM1 || repository == rnTST || repository == rnTSTN8;
}

bool QexPLMDicCstDef::IsWorkspaceAttribute(const QexUloKeyString& key) const {
    // Holds addresses of the table's members, so no key is copied; a workspace column missing from
    // this array is answered with false.
    const QexUloKeyString* const columns[] = {
        &ksphysicalidworkspace,
        &kslogicalidworkspace,
        &ksmajoridworkspace,
        &ksphysicalidparentworkspace,
        &kslogicalidparentworkspace,
        &ksmajoridparentworkspace,
        &ksphysicalidobject,
        &kslogicalidobject,
        &ksmajoridobject,
        &ksphysicalidobjectinparentworkspace,
        &kslogicalidobjectinparentworkspace,
        &ksmajoridobjectinparentworkspace,
        &ksstatus,
        &kswslocalreserve,
        &kswsparentreserve,
    };
    for (const QexUloKeyString* column : columns)
        if (key == *column)
            return true;
    return false;
}
