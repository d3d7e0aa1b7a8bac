#pragma once
// Translation of the strong-relation names of the instance model (V_Owner, V_InstanceOf) into those
// of the relation model (from, to) while instance types are mapped to relations, with the report of
// their use on the relation model when strict usage is asked (PLM_REMOVE_OWNER_INSTOF_ON_INST).
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class QexPLMType;

class HAVREL_API QexPLMNoInstTypeMapping {
public:
    QexPLMNoInstTypeMapping() = delete;

    // S_OK and the name unchanged unless instance types are mapped and the name is V_Owner or
    // V_InstanceOf. Then: on a relation type the use is reported and the name becomes from (V_Owner)
    // or to (V_InstanceOf); on a connection or port V_Owner stays and V_InstanceOf is E_UNEXPECTED;
    // on another type E_FAIL; a null type E_UNEXPECTED.
    static HRESULT ReplaceV_OwnerAndV_InstanceOfByFromAndToIfNeeded(QexPLMType* iType, QexString& ioName);
    // The strict-usage report of a name used on a type.
    static void DeclareInvalidUsage(QexPLMType* iType, const QexString& iName);
};
