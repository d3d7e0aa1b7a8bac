/*
 * Looks a named attribute up on its type, copies out its value type and multi-valued flag, and
 * releases the attribute before returning.
 */
#include "QexPLMAttributeFacts.h"

#include <string>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>
#include <qex/QexSysLog.h>

namespace QexPLMAttributeFacts {

HRESULT Get(QexPLMType* type, const QexString& attrName, AttrTypes& attrType, unsigned char& multi) {
    QexPLMAttribute* attribute = nullptr;
    const HRESULT hr = type->GetAttribute(attrName, 64, attribute);
    if (FAILED(hr))
        return hr;
    // The lookup can succeed and still hand back no attribute.
    if (!attribute) {
        QexString typeName;
        type->GetId(typeName);
        const std::string message = "***ERROR*** unknown attribute on type: " + typeName.str() +
                                    " and on attribute " + attrName.str();
        QexSysLogAbend(message.c_str());
        return E_FAIL;
    }
    attrType = attribute->GetAttributeType();
    // S_FALSE is a success code too, hence the exact comparison.
    multi = attribute->IsMultiValuated() == S_OK ? 1 : 0;
    attribute->Release();
    return S_OK;
}

} // namespace QexPLMAttributeFacts
