#pragma once
// Attribute value types to and from the any-value attribute kinds.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMUloAttr.h>
#include <qex/QexHResult.h>

class HAVREL_API QexPLMUloAttrToolbox {
public:
    QexPLMUloAttrToolbox() = delete;
    // 0 to 5 copied, 20 gives 6; any other type E_FAIL with out unchanged.
    static HRESULT Convert(AttrTypes type, QexPLMUloAttr& out);
    // 0 to 5 copied, 6 gives 20; any other kind E_FAIL with out unchanged.
    static HRESULT Convert(QexPLMUloAttr kind, AttrTypes& out);
};
