/*
 * Checks the required parts, then builds a simple identifier through its private constructor.
 */
#include <qex/QexPLMID_Simple_Builder.h>

HRESULT QexPLMID_Simple_Builder::GeneratePLMID(const QexPLMRepositoryName& repository,
                                               QexPLMID_RepositoryLocation location, const QexPLMTypeId& type,
                                               const QexPLMID_Any& physical, const QexPLMID_Any& major,
                                               const QexPLMID_Any& logical, QexPLMID_Simple& out) {
    // QexPLMID_Simple::IsNull looks at the physical id alone, so a nil one would yield an
    // identifier that reads as null.
    if (type.IsNull() || physical.IsNil())
        return E_INVALIDARG;
    out = QexPLMID_Simple(repository, location, type, physical, major, logical);
    return S_OK;
}
