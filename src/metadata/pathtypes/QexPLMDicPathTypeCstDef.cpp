/*
 * Answers whether a path attribute is mandatory from three nested sets, filled once in the
 * constructor: the two element names lie within the five relation names, and those within the
 * twelve path names. A name added to a smaller set therefore belongs in the larger ones too.
 */
#include <havrel/QexPLMDicPathTypeCstDef.h>

const QexPLMDicPathTypeCstDef& QexPLMDicPathTypeCstDef::s() {
    static const QexPLMDicPathTypeCstDef table;
    return table;
}

QexPLMDicPathTypeCstDef::QexPLMDicPathTypeCstDef() {
    for (const QexUloKeyString* name :
         {&ksElementOrder, &ksElement, &ksIDRel, &ksRole, &ksSemantics, &ksAppIndex, &ksPrivateData,
          &ksSyncDomain, &ksSyncSpec, &ksSyncValue, &ksOutOfScopes, &ksInterface})
        _mandAttrsB.Insert(*name);
    for (const QexUloKeyString* name : {&ksElementOrder, &ksElement, &ksIDRel, &ksRole, &ksSemantics})
        _mandAttrsA.Insert(*name);
    for (const QexUloKeyString* name : {&ksElementOrder, &ksElement})
        _mandAttrsC.Insert(*name);
}

QexPLMDicPathTypeCstDef::~QexPLMDicPathTypeCstDef() = default;

unsigned char QexPLMDicPathTypeCstDef::IsMandAttr(const QexUloKeyString& name, unsigned char first,
                                                  unsigned char second) const {
    // With first 0, second is ignored: "Role" is not mandatory for (0, 1) but is for (1, 1).
    // "AppIndex" is mandatory for (1, 0) and not for (1, 1).
    if (first == 0)
        return _mandAttrsC.Contains(name);
    return second == 1 ? _mandAttrsA.Contains(name) : _mandAttrsB.Contains(name);
}
