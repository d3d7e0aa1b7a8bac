#pragma once
// An attribute of a PLM type as the dictionary declares it, whatever the masks: a stand-alone
// attribute object, or only its value type, multi-valuedness and enumeration flag. Volatile
// attributes and the type's strong relations answer as single-valued strings (S_FALSE).
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class QexPLMType;
class QexPLMAttribute;

class HAVREL_API QexPLMPrivateAttributeServices {
public:
    QexPLMPrivateAttributeServices() = delete;

    // A new attribute (one reference for the caller); an enumeration is typed integer.
    static HRESULT GetModelerAttribute(QexPLMType* type, const QexString& name, QexPLMAttribute*& oAttribute);
    static HRESULT GetModelerAttributeType(QexPLMType* type, const QexString& name, AttrTypes& oType,
                                           unsigned char& oMultiValued, unsigned char& oEnumeration);

private:
    static void _RattrapForVolatileAttrAndStrongRel(AttrTypes& oType, unsigned char& oMultiValued,
                                                    unsigned char& oEnumeration);
};
