#pragma once
// Reading stamps out of records.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>

class QexIPLMAttrRead;

class HAVREL_API QexPLMSemanticRecordServices {
public:
    QexPLMSemanticRecordServices() = delete;
    // The integer "C_updatestamp" when it reads and is not -1; otherwise the UUID of the raw identifier
    // text "updatestamp". out is unset first; E_INVALIDARG for a null record, E_FAIL without a text.
    static HRESULT GetUpdateStampValue(QexIPLMAttrRead* record, QexUloAny& out);
};
