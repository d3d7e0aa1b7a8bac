#pragma once
// The JSON keys and tag texts of resolution keys, built once at load.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMZUvadoCst {
public:
    static const QexPLMZUvadoCst& s();
    QexPLMZUvadoCst(const QexPLMZUvadoCst&) = default;

    const QexUnicodeString ResolutionExtension; // "resolution_extension": list of extension resolutions
    const QexUnicodeString ResolutionIntension; // "resolution_intension": list of intension resolutions
    const QexUnicodeString BranchId;            // "branchid"
    const QexUnicodeString IterationRef;        // "iterationref"
    const QexUnicodeString RepositoryId;        // "repositoryid"
    const QexUnicodeString Tag;                 // "TAG": a user tag
    const QexUnicodeString SysTag;              // "SYSTAG": a system tag on a branch
    const QexUnicodeString TagSeparator;        // ":" between prefix and tag value
    const QexUnicodeString BranchSeparator;     // "@" between system-tag value and branch

private:
    QexPLMZUvadoCst();
};
