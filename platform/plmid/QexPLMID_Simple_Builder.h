#pragma once
// Makes simple PLM identifiers.
#include <qex/QexPLMID_Simple.h>

class QexPLMID_Simple_Builder {
public:
    // The identifier of one object. A simple identifier needs a type and a physical id: E_INVALIDARG for
    // the null type or a nil physical id, out unchanged. The major and logical ids may be nil, the
    // repository null.
    static HRESULT GeneratePLMID(const QexPLMRepositoryName& repository, QexPLMID_RepositoryLocation location,
                                 const QexPLMTypeId& type, const QexPLMID_Any& physical,
                                 const QexPLMID_Any& major, const QexPLMID_Any& logical,
                                 QexPLMID_Simple& out);
};
