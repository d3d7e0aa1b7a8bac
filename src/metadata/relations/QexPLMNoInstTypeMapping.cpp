/*
 * Renames the two instance-model relation names on relation types, and leaves other names alone.
 * It acts only when InstanceTypeMappingSuppressed() is non-zero; the meta type of the given type
 * then decides between renaming, accepting and failing.
 */
#include <havrel/QexPLMNoInstTypeMapping.h>

#include <string>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexSysLog.h>
#include <qex/QexZazidirLevel.h>

using SR = QexPLMStrongRelationshipId;

void QexPLMNoInstTypeMapping::DeclareInvalidUsage(QexPLMType* iType, const QexString& iName) {
    // Without the strict-usage setting nothing is logged.
    if (!HavrelToolboxEnv::s().PLM_REMOVE_OWNER_INSTOF_ON_INST)
        return;
    std::string text = "***ERROR*** " + iName.str() + " found on type ";
    if (iType)
        text += iType->GetId(0).GetText().str();
    QexSysLogAbend(text.c_str());
}

HRESULT QexPLMNoInstTypeMapping::ReplaceV_OwnerAndV_InstanceOfByFromAndToIfNeeded(QexPLMType* iType,
                                                                                  QexString& ioName) {
    if (QexZazidirLevel::InstanceTypeMappingSuppressed() == 0)
        return S_OK;
    // Kept in a flag because ioName is overwritten below, while the choice between from and to
    // depends on the name that came in.
    const bool owner = ioName.str() == SR::sV_Owner;
    if (!owner && ioName.str() != SR::sV_InstanceOf)
        return S_OK;
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    switch (iType->GetMetaType()) {
    case QexPLMType::RelationType:
        // Reported before the renaming, so that the log shows the name the caller used.
        DeclareInvalidUsage(iType, ioName);
        ioName = QexString(owner ? SR::sfrom : SR::sto);
        return S_OK;
    case QexPLMType::ConnectionOrPortType:
        return QEX_CHECK(owner) ? S_OK : E_UNEXPECTED;
    default:
        // The trace text is built only when traces are active; E_FAIL is returned either way.
        if (QexEktXmlTraces::IsActive()) {
            const std::string text = "QexPLMNoInstTypeMapping::ReplaceV_OwnerAndV_"
                                     "InstanceOfByFromAndToIfNeeded has failed on type: " +
                                     iType->GetId(0).GetText().str();
            QexEktXmlTraces::Write("NoInstTypeMapping", "Error", "ADP", text.c_str());
        }
        return E_FAIL;
    }
}
