#pragma once
// The process-wide, read-only table of the names used around path types and semantic relations, and
// the answer to which path attributes are mandatory. Built on first use; nothing changes after that,
// so any thread may read it.
#include <havrel/HavrelApi.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSet.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMDicPathTypeCstDef {
public:
    static const QexPLMDicPathTypeCstDef& s();

    QexPLMDicPathTypeCstDef(const QexPLMDicPathTypeCstDef&) = delete;
    QexPLMDicPathTypeCstDef& operator=(const QexPLMDicPathTypeCstDef&) = delete;
    ~QexPLMDicPathTypeCstDef();

    // first 0: the two element names; first set and second 1: the five names of a semantic relation;
    // otherwise the twelve names of a full path.
    unsigned char IsMandAttr(const QexUloKeyString& name, unsigned char first, unsigned char second) const;

    const QexUloKeyString ksPathType{"PathType"};
    const QexUnicodeString cusPathType{"PathType"};
    const QexUloKeyString ksKey{"key"};
    const QexUloKeyString ksSemanticRelation{"SemanticRelation"};
    const QexUnicodeString cusSemanticRelation{"SemanticRelation"};
    const QexUloKeyString ksElementOrder{"element.order"};
    const QexUloKeyString ksElement{"element"};
    const QexUloKeyString ksIDRel{"IDRel"};
    const QexUloKeyString ksRole{"Role"};
    const QexUloKeyString ksSemantics{"Semantics"};
    const QexUloKeyString ksRoleSemantics{"RoleSemantics"};
    const QexUloKeyString ksAppIndex{"AppIndex"};
    const QexUloKeyString ksPrivateData{"PrivateData"};
    const QexUloKeyString ksSyncDomain{"SyncDomain"};
    const QexUloKeyString ksSyncSpec{"SyncSpec"};
    const QexUloKeyString ksSyncValue{"SyncValue"};
    const QexUloKeyString ksOutOfScopes{"OutOfScopes"};
    const QexUloKeyString ksOwnerPhysicalId{"owner.physicalid"};
    const QexUloKeyString ksOwnerType{"owner.type"};
    const QexUloKeyString ksId{"id"};
    const QexUloKeyString ksInterface{"interface"};
    const QexUloKeyString ksLastPIDAndRole{"LastPIDAndRole"};
    const QexUloKeyString ksElementPhysicalId{"element.physicalid"};
    const QexUloKeyString ksElementType{"element.type"};
    const QexUnicodeString cusElementPhysicalId{"element.physicalid"};
    const QexUnicodeString cusElementType{"element.type"};
    const QexUnicodeString cusOwnerPrefix{"owner:"};
    const QexUnicodeString cusPathPrefix{"path:"};

private:
    QexPLMDicPathTypeCstDef();

    QexUloSet<QexUloKeyString> _mandAttrsA;
    QexUloSet<QexUloKeyString> _mandAttrsB;
    QexUloSet<QexUloKeyString> _mandAttrsC;
};
