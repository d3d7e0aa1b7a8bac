#pragma once
// The value texts of an XML element given as "VAL" children.
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>

class QexIDOMNode;

namespace QexPLMXmlValueTexts {
// Appends the text of every "VAL" child, in order; other children are skipped. A "VAL" child without text,
// or a child that cannot be read, gives E_FAIL.
HRESULT Collect(QexIDOMNode* node, QexListValQexUnicodeString& texts);
} // namespace QexPLMXmlValueTexts
