/*
 * Finds a record's update stamp in one of two forms, trying the integer before the identifier
 * text.
 */
#include "QexPLMSemanticRecordServices.h"

#include <memory>

#include <havrel/QexIPLMAttrRead.h>
#include <qex/QexPLMID_Any.h>

HRESULT QexPLMSemanticRecordServices::GetUpdateStampValue(QexIPLMAttrRead* record, QexUloAny& out) {
    static const QexString integerName("C_updatestamp");
    static const QexString textName("updatestamp");
    out.Unset();
    if (!record)
        return E_INVALIDARG;
    int stamp = -1;
    // A stamp of -1 counts as absent, just like a failed read: 0 or 42 is returned at once, while
    // -1 goes on to the text.
    if (SUCCEEDED(record->GetIntegerValue(integerName, stamp)) && stamp != -1) {
        out.SetInteger(stamp);
        return S_OK;
    }
    QexUnicodeString* raw = nullptr;
    const HRESULT read = record->GetStringValue(textName, &raw);
    // Takes ownership before any check, so the text is freed on every path below.
    const std::unique_ptr<QexUnicodeString> text(raw);
    if (FAILED(read) || !text || text->IsEmpty())
        return E_FAIL;
    QexPLMID_Any id;
    const HRESULT hr = id.FromString(std::string_view(*text));
    // When the text does not parse, out stays unset and the parser's code is returned.
    if (SUCCEEDED(hr))
        out.SetUuid(id.GetUuid());
    return hr;
}
