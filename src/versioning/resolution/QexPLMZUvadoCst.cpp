/*
 * Gathers the texts used to write resolution keys in one shared instance, so each is spelled in
 * one place.
 */
#include <havrel/QexPLMZUvadoCst.h>

QexPLMZUvadoCst::QexPLMZUvadoCst()
    : ResolutionExtension("resolution_extension"), ResolutionIntension("resolution_intension"),
      BranchId("branchid"), IterationRef("iterationref"), RepositoryId("repositoryid"), Tag("TAG"),
      SysTag("SYSTAG"), TagSeparator(":"), BranchSeparator("@") {}

const QexPLMZUvadoCst& QexPLMZUvadoCst::s() {
    // Built on the first call, whichever code makes it.
    static const QexPLMZUvadoCst constants;
    return constants;
}
