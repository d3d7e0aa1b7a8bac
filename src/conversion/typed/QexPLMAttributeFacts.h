#pragma once
// The value type and multi-valued flag of a named attribute of a type, under the default mask.
#include <havrel/AttrTypes.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class QexPLMType;

namespace QexPLMAttributeFacts {
// An attribute the type does not have is reported ("***ERROR*** unknown attribute on type: ...") and
// gives E_FAIL.
HRESULT Get(QexPLMType* type, const QexString& attrName, AttrTypes& attrType, unsigned char& multi);
} // namespace QexPLMAttributeFacts
