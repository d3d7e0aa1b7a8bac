/*
 * Serves name constants from one shared object, reached through cst() or s(), instead of from
 * literals scattered over the callers. The private constructor fills the members from the literals
 * beside them, and the deleted copies keep callers on references to that object. A member's name
 * is its form prefix followed by the text, with Star, Dot or an underscore where the text has a
 * character that an identifier cannot hold. The three predicates answer questions about a
 * repository or key, so that callers need not list the names themselves.
 */
#pragma once
// The process-wide, read-only table of the names the metadata model shares with the dictionary and
// the server: system attributes (dictionary name beside server alias), base and core types,
// workspace-table columns, classifying properties and the repositories the library tells apart. Most
// names come in several forms, since callers compare them as byte strings (s), key strings (ks),
// Unicode strings (us) or repository names (rn); every form of one name holds the same text. Members
// are built in declaration order and destroyed in reverse; nothing changes after construction, so any
// thread may read them.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

// The names are ordinary data members of an exported class, so code that reads one has its offset
// compiled in. Adding, removing or moving a member can shift those declared after it; callers must
// then be rebuilt together with the library.
class HAVREL_API QexPLMDicCstDef {
public:
    // The single table, built on first use; s() is the same object.
    static const QexPLMDicCstDef& cst();
    // BuildUndeclared() in QexPLMDicCstDefPrivate.cpp reaches the table through this name. A
    // reference obtained here and one from cst() can be mixed freely, since the members behind
    // them have the same addresses.
    static const QexPLMDicCstDef& s();

    // Because copying is deleted, "auto cst = s()" does not compile and callers must bind a
    // reference. That also means a reference to a member stays valid as long as the table itself,
    // with no temporary copy to outlive.
    QexPLMDicCstDef(const QexPLMDicCstDef&) = delete;
    QexPLMDicCstDef& operator=(const QexPLMDicCstDef&) = delete;

    // Repositories that keep a double's text form, unit and dimension: "PLM1" only.
    bool IsKeepFormatAndMagnitudeSupported(const QexPLMRepositoryName& repository) const;
    // Repositories without default values: "PLM1", "TST" and "TSTN8".
    bool IsNoDefaultSupported(const QexPLMRepositoryName& repository) const;
    // One of the fifteen workspace-table columns (key strings compare exactly).
    bool IsWorkspaceAttribute(const QexUloKeyString& key) const;

    // System attributes: positions 0 to 19 and 25 to 26 pair a dictionary name with its server alias.
    const QexString sV_user{"V_user"};
    // Up to slogicalid the dictionary name stands at an even position and its alias at the odd one
    // that follows: V_user is 0 and owner is 1, LOCKSTATUS is 10 and reserved is 11. A single name
    // inserted in this run would turn that parity round for the names after it.
    const QexString sowner{"owner"};
    const QexString sV_organization{"V_organization"};
    const QexString sorganization{"organization"};
    const QexString sV_project{"V_project"};
    const QexString sproject{"project"};
    const QexString sC_created{"C_created"};
    const QexString soriginated{"originated"};
    const QexString sC_modified{"C_modified"};
    const QexString smodified{"modified"};
    // The alias cannot be computed from the dictionary name. Dropping "V_" works for organization
    // and project but not for V_user, which pairs with owner, and LOCKSTATUS shares no such
    // pattern with reserved. Translation therefore has to use the pairs.
    const QexString sLOCKSTATUS{"LOCKSTATUS"};
    const QexString sreserved{"reserved"};
    const QexString sLOCKUSER{"LOCKUSER"};
    const QexString sreservedby{"reservedby"};
    // This pair and the next two differ in letter case alone. An exact comparison still keeps the
    // sides apart, so "CESTAMP" must be used for the dictionary and "cestamp" for the server.
    const QexString sCESTAMP{"CESTAMP"};
    const QexString scestamp{"cestamp"};
    const QexString sPHYSICALID{"PHYSICALID"};
    const QexString sphysicalid{"physicalid"};
    const QexString sLOGICALID{"LOGICALID"};
    const QexString slogicalid{"logicalid"};
    // Positions 20 to 24, from here to smajorrevision, stand alone. Neighbours in this stretch,
    // such as type at 21 and V_version at 22, must not be read as a name and its alias.
    const QexString smajorid{"majorid"};
    const QexString stype{"type"};
    const QexString sV_version{"V_version"};
    const QexString smajororder{"majororder"};
    const QexString smajorrevision{"majorrevision"};
    // Position 25, with its alias current at 26. The dictionary name is at an odd position here,
    // the reverse of the first run, so a rule such as "even means dictionary name" does not carry
    // over.
    const QexString sV_maturity{"V_maturity"};
    const QexString scurrent{"current"};
    const QexString svault{"vault"};
    const QexString supdatestamp{"updatestamp"};
    const QexString sV_isOnceInstantiable{"V_isOnceInstantiable"};
    const QexString sminororder{"minororder"};
    const QexString sPLM_ExternalID{"PLM_ExternalID"};
    // Positions 32 and 33 lie past the last paired range. The server-style spelling also comes
    // first here, unlike in the pairs above, so neither adjacency nor order tells which side a
    // name belongs to.
    const QexString sversionid{"versionid"};
    const QexString sV_VersionID{"V_VersionID"};
    const QexString sname{"name"};

    // Stream descriptors, path relations and semantic relations.
    const QexUloKeyString ksV_StreamDescriptors{"V_StreamDescriptors"};
    // Nothing ties the literals of one name together, and the compiler does not notice when they
    // differ. A changed text has to be changed in the ks, s and us members alike, or a lookup by
    // key and a comparison by string would disagree.
    const QexString sV_StreamDescriptors{"V_StreamDescriptors"};
    const QexUnicodeString usV_StreamDescriptors{"V_StreamDescriptors"};
    const QexUloKeyString ksV_PathRelations{"V_PathRelations"};
    const QexString sV_PathRelations{"V_PathRelations"};
    const QexUnicodeString usV_PathRelations{"V_PathRelations"};
    const QexUloKeyString ksV_SRs{"V_SRs"};
    const QexString sV_SRs{"V_SRs"};
    const QexUnicodeString usV_SRs{"V_SRs"};
    // "V_SR" is the beginning of "V_SRs", and their member names differ by one letter. They are
    // separate names: an exact comparison never takes one for the other, but a prefix test would.
    const QexUloKeyString ksV_SR{"V_SR"};
    const QexString sV_SR{"V_SR"};
    const QexUnicodeString usV_SR{"V_SR"};

    // Select patterns of extension and interface attributes.
    const QexUnicodeString usExtStarDotStar{"Ext(*).*"};
    const QexUnicodeString usExtStar{"Ext(*)"};
    // The interface patterns take square brackets where the extension patterns take round ones.
    // Replacing the word "Ext" by "interface" in a pattern therefore does not give the other
    // pattern.
    const QexUnicodeString usinterfaceStarDotStar{"interface[*].*"};
    const QexUnicodeString usinterfaceStar{"interface[*]"};

    // Further attributes of requests.
    const QexString sinterface{"interface"};
    const QexString sisbestsofar{"isbestsofar"};
    const QexString sV_isLastVersion{"V_isLastVersion"};
    const QexString sV_isLastMinorVersion{"V_isLastMinorVersion"};
    const QexString sV_Name{"V_Name"};
    const QexString sV_description{"V_description"};
    const QexString splmid{"plmid"};

    // Attribute keys.
    const QexUloKeyString ksV_Name{"V_Name"};
    const QexUloKeyString ksV_description{"V_description"};
    const QexUloKeyString ksreserved{"reserved"};
    const QexUloKeyString kscurrent{"current"};
    const QexUloKeyString ksreservedby{"reservedby"};
    const QexUloKeyString ksproject{"project"};
    const QexUloKeyString ksorganization{"organization"};
    const QexUloKeyString ksowner{"owner"};
    const QexUloKeyString ksoriginated{"originated"};
    const QexUloKeyString ksmodified{"modified"};
    const QexUloKeyString kspolicy{"policy"};
    const QexString spolicy{"policy"};
    const QexUloKeyString ksname{"name"};
    const QexUloKeyString kslocked{"locked"};
    const QexUloKeyString kslocker{"locker"};
    const QexUloKeyString ksupdatestamp{"updatestamp"};
    const QexUloKeyString ksrevision{"revision"};
    // Not another form of ksV_description: the texts differ by the "V_" prefix, so a map filled
    // under one key is not found under the other. The same goes for ksname and ksV_Name, whose
    // texts also differ in case.
    const QexUloKeyString ksdescription{"description"};
    const QexUloKeyString ksversionid{"versionid"};
    const QexUloKeyString ksV_VersionID{"V_VersionID"};
    const QexUloKeyString ksrevindex{"revindex"};
    const QexUloKeyString ksminorrevision{"minorrevision"};
    const QexUloKeyString ksispublished{"ispublished"};
    const QexUloKeyString ksmajororder{"majororder"};
    const QexUloKeyString ksminororder{"minororder"};
    const QexUloKeyString ksmajorrevision{"majorrevision"};
    const QexUloKeyString ksisbestsofar{"isbestsofar"};
    const QexUloKeyString ksV_isLastVersion{"V_isLastVersion"};
    const QexUloKeyString ksV_isLastMinorVersion{"V_isLastMinorVersion"};
    const QexUloKeyString ksV_order{"V_order"};
    const QexUloKeyString ksPLM_ExternalID{"PLM_ExternalID"};
    // QexPLMDicCstDefPrivate copies this key, ksphysicalid and kslogicalid into its set of
    // undeclared attributes. A new text here changes what IsAttrNotDeclaredInDictionary() accepts.
    const QexUloKeyString ksvault{"vault"};
    // The set of undeclared attributes holds this name too, but BuildUndeclared() spells "plmid"
    // out instead of reading this member. The two literals have to be changed together.
    const QexUloKeyString ksplmid{"plmid"};
    // The text has a dot where the member name has an underscore: "current.signature". The four
    // ownership keys below follow the same scheme, whereas the underscore in names such as
    // ksV_order belongs to the text.
    const QexUloKeyString kscurrent_signature{"current.signature"};
    const QexUloKeyString ksownership_organization{"ownership.organization"};
    const QexUloKeyString ksownership_project{"ownership.project"};
    const QexUloKeyString ksownership_comment{"ownership.comment"};
    const QexUloKeyString ksownership_access{"ownership.access"};
    const QexUnicodeString usDot{"."};
    const QexUloKeyString ksLOCKSTATUS{"LOCKSTATUS"};
    const QexUloKeyString ksV_maturity{"V_maturity"};
    const QexUloKeyString ksLOCKUSER{"LOCKUSER"};
    const QexUloKeyString ksV_organization{"V_organization"};
    const QexUloKeyString ksV_project{"V_project"};
    const QexUloKeyString ksV_user{"V_user"};
    const QexUloKeyString ksC_created{"C_created"};
    const QexUloKeyString ksC_modified{"C_modified"};
    const QexUloKeyString ksphysicalid{"physicalid"};
    const QexUloKeyString kslogicalid{"logicalid"};
    const QexUloKeyString ksmajorid{"majorid"};
    const QexUloKeyString kstype{"type"};
    const QexUloKeyString ksinterface{"interface"};
    const QexUloKeyString ksV_isOnceInstantiable{"V_isOnceInstantiable"};
    const QexUloKeyString kscestamp{"cestamp"};
    // Both spellings of this name exist as keys, and they are different keys. For physicalid and
    // logicalid only the lower-case key exists; their upper-case spellings are held as the byte
    // strings sPHYSICALID and sLOGICALID.
    const QexUloKeyString ksCESTAMP{"CESTAMP"};
    const QexUloKeyString ksrowuuid{"rowuuid"};
    const QexUloKeyString ksmrowuuid{"mrowuuid"};
    const QexUloKeyString ksmasterrowuuid{"masterrowuuid"};

    // Base, core and special types.
    const QexUnicodeString usBusinessType{"BusinessType"};
    const QexString sBusinessType{"BusinessType"};
    const QexUloKeyString ksBusinessType{"BusinessType"};
    const QexUnicodeString usRelationType{"RelationType"};
    const QexString sRelationType{"RelationType"};
    const QexUloKeyString ksRelationType{"RelationType"};
    const QexUnicodeString usPLMReference{"PLMReference"};
    const QexUloKeyString ksPLMReference{"PLMReference"};
    const QexUnicodeString usPLMInstance{"PLMInstance"};
    const QexUloKeyString ksPLMInstance{"PLMInstance"};
    const QexUnicodeString usPLMPort{"PLMPort"};
    const QexUloKeyString ksPLMPort{"PLMPort"};
    const QexUnicodeString usPLMConnection{"PLMConnection"};
    const QexUloKeyString ksPLMConnection{"PLMConnection"};
    const QexUnicodeString usPLMEntity{"PLMEntity"};
    const QexUloKeyString ksPLMEntity{"PLMEntity"};
    // The names with "Core" are types of their own beside PLMReference and PLMInstance. Since
    // "PLMCoreReference" does not equal "PLMReference", code that means both has to test both.
    const QexUnicodeString usPLMCoreReference{"PLMCoreReference"};
    const QexString sPLMCoreReference{"PLMCoreReference"};
    const QexUloKeyString ksPLMCoreReference{"PLMCoreReference"};
    const QexUnicodeString usPLMCoreRepReference{"PLMCoreRepReference"};
    const QexString sPLMCoreRepReference{"PLMCoreRepReference"};
    const QexUloKeyString ksPLMCoreRepReference{"PLMCoreRepReference"};
    const QexUnicodeString usPLMCoreInstance{"PLMCoreInstance"};
    const QexUloKeyString ksPLMCoreInstance{"PLMCoreInstance"};
    const QexUnicodeString usPLMCoreRepInstance{"PLMCoreRepInstance"};
    const QexUloKeyString ksPLMCoreRepInstance{"PLMCoreRepInstance"};
    const QexUnicodeString usCacheInstance{"CacheInstance"};
    const QexString sCacheInstance{"CacheInstance"};
    const QexUloKeyString ksCacheInstance{"CacheInstance"};
    // The same text opens the modeler table in QexPLMDicCstDefPrivate.cpp, where it translates to
    // the package "PRODUCTCFG". That table has its own literal, so a change here does not reach
    // it.
    const QexUnicodeString usPRODUCT{"PRODUCT"};
    const QexUnicodeString usHQMReference{"HQMReference"};
    const QexUloKeyString ksHQMReference{"HQMReference"};
    const QexUnicodeString usHQMRepReference{"HQMRepReference"};
    const QexUnicodeString usHQMInstance{"HQMInstance"};
    const QexUloKeyString ksHQMInstance{"HQMInstance"};
    const QexUnicodeString usVRKFmiFunctionReference{"VRKFmiFunctionReference"};
    const QexUloKeyString ksHQMCfgEffectivity{"HQMCfgEffectivity"};
    const QexUloKeyString ksPLMPosDeliverableCnx{"PLMPosDeliverableCnx"};
    const QexUloKeyString ksPLMSample2LightConnection{"PLMSample2LightConnection"};
    const QexUloKeyString ksPLMSample3InstAWithSR{"PLMSample3InstAWithSR"};
    const QexUloKeyString ksPLMSample2Connection{"PLMSample2Connection"};
    // The byte-string forms of these three types stand apart from their us and ks forms further
    // up. A change to one of these names has to be made in both places.
    const QexString sPLMEntity{"PLMEntity"};
    const QexString sPLMReference{"PLMReference"};
    const QexString sPLMInstance{"PLMInstance"};

    // Owner links of connections and ports.
    const QexUnicodeString usZNDRrel_PLMConnection_V_Owner{"ZNDRrel/PLMConnection/V_Owner"};
    // Underscores in the member name stand for slashes, except the one inside "V_Owner", which is
    // part of the text. The key with "ZNDRrel/" in front and the shorter ksPLMConnection_V_Owner
    // are different keys for an exact comparison.
    const QexUloKeyString ksZNDRrel_PLMConnection_V_Owner{"ZNDRrel/PLMConnection/V_Owner"};
    const QexUnicodeString usZNDRrel_PLMPort_V_Owner{"ZNDRrel/PLMPort/V_Owner"};
    const QexUloKeyString ksZNDRrel_PLMPort_V_Owner{"ZNDRrel/PLMPort/V_Owner"};
    const QexUnicodeString usPLMConnection_V_Owner{"PLMConnection/V_Owner"};
    const QexUloKeyString ksPLMConnection_V_Owner{"PLMConnection/V_Owner"};
    const QexUnicodeString usPLMPort_V_Owner{"PLMPort/V_Owner"};
    const QexUloKeyString ksPLMPort_V_Owner{"PLMPort/V_Owner"};
    const QexUnicodeString usPelvora{"Pelvora"};
    const QexUloKeyString ksPelvora{"Pelvora"};

    // Workspace and history tables: entry types and the fifteen columns (ksphysicalidworkspace to
    // kswsparentreserve).
    const QexUloKeyString ksV_sec_level{"V_sec_level"};
    const QexUloKeyString ksWspTableEntry{"WspTableEntry"};
    const QexUloKeyString ksHistoryEntry{"HistoryEntry"};
    // The fifteen columns are twelve identifiers and three others. The identifiers are physicalid,
    // logicalid and majorid, given in turn for the workspace, its parent, the object and the
    // object in the parent workspace: 4 times 3. Then come status, wslocalreserve and
    // wsparentreserve.
    const QexUloKeyString ksphysicalidworkspace{"physicalidworkspace"};
    const QexUloKeyString kslogicalidworkspace{"logicalidworkspace"};
    const QexUloKeyString ksmajoridworkspace{"majoridworkspace"};
    const QexUloKeyString ksphysicalidparentworkspace{"physicalidparentworkspace"};
    const QexUloKeyString kslogicalidparentworkspace{"logicalidparentworkspace"};
    const QexUloKeyString ksmajoridparentworkspace{"majoridparentworkspace"};
    const QexUloKeyString ksphysicalidobject{"physicalidobject"};
    const QexUloKeyString kslogicalidobject{"logicalidobject"};
    const QexUloKeyString ksmajoridobject{"majoridobject"};
    const QexUloKeyString ksphysicalidobjectinparentworkspace{"physicalidobjectinparentworkspace"};
    const QexUloKeyString kslogicalidobjectinparentworkspace{"logicalidobjectinparentworkspace"};
    const QexUloKeyString ksmajoridobjectinparentworkspace{"majoridobjectinparentworkspace"};
    const QexUloKeyString ksstatus{"status"};
    const QexUloKeyString kswslocalreserve{"wslocalreserve"};
    const QexUloKeyString kswsparentreserve{"wsparentreserve"};
    // The workspace columns end above this key. UndefinedType, level, relationship and direction
    // are not among the fifteen, and neither are the three keys declared before
    // ksphysicalidworkspace.
    const QexUloKeyString ksUndefinedType{"UndefinedType"};
    const QexUloKeyString kslevel{"level"};
    const QexUloKeyString ksrelationship{"relationship"};
    const QexUloKeyString ksdirection{"direction"};

    // Modeler and package usages, type properties.
    const QexUnicodeString usPLMABSTRACT{"PLMABSTRACT"};
    const QexUnicodeString usERCoreModeler{"ERCoreModeler"};
    const QexUnicodeString usCore{"Core"};
    const QexUnicodeString usSpecialization{"Specialization"};
    const QexUnicodeString usCusto{"Custo"};
    const QexUnicodeString usObjectNature{"ObjectNature"};
    const QexUnicodeString usRelationNature{"RelationNature"};

    // Type capabilities and natures.
    const QexUnicodeString usHASPORT{"HASPORT"};
    const QexUloKeyString ksHASPORT{"HASPORT"};
    const QexUnicodeString usHASCONNECTION{"HASCONNECTION"};
    const QexUloKeyString ksHASCONNECTION{"HASCONNECTION"};
    const QexUnicodeString usHASCOMPOSEE{"HASCOMPOSEE"};
    const QexUloKeyString ksHASCOMPOSEE{"HASCOMPOSEE"};
    const QexUloKeyString ksHASQUALIFICATION{"HASQUALIFICATION"};
    const QexUnicodeString usHASQUALIFICATION{"HASQUALIFICATION"};
    const QexUnicodeString usAggregated{"Aggregated"};
    const QexUnicodeString usMayBeAggregated{"MayBeAggregated"};
    const QexUnicodeString usIndependent{"Independent"};

    // Composition.
    const QexUloKeyString ksiscomposee{"iscomposee"};
    const QexString siscomposee{"iscomposee"};
    // The dot again appears as an underscore in the member name: the text is "type.compositional".
    // It is one whole key, distinct from kstype, which holds "type".
    const QexUloKeyString kstype_compositional{"type.compositional"};
    const QexString stype_compositional{"type.compositional"};
    const QexUnicodeString usAggregation{"Aggregation"};
    const QexUloKeyString ksPLMCoreRepComposition{"PLMCoreRepComposition"};
    const QexUnicodeString usPLMCoreRepComposition{"PLMCoreRepComposition"};
    const QexUloKeyString ksHQMQualificationAbstractRelation{"HQMQualificationAbstractRelation"};
    const QexUnicodeString usHQMQualificationAbstractRelation{"HQMQualificationAbstractRelation"};

    // Repository privileges.
    const QexUloKeyString ksRepoPrivilege{"RepoPrivilege"};
    const QexString sRepoPrivilege{"RepoPrivilege"};
    // Differs from ksRepoPrivilege in case and is therefore another key. The lower-case text is
    // the one in the set of undeclared attributes, where BuildUndeclared() spells it out
    // separately.
    const QexUloKeyString ksrepoprivilege{"repoprivilege"};

    // Repositories.
    const QexPLMRepositoryName rnPLM1{"PLM1"};
    // By the notes on the predicates above, "PLM1" falls under both repository tests, "TST" and
    // "TSTN8" under IsNoDefaultSupported() alone, and "PLMxT" under neither.
    const QexPLMRepositoryName rnPLMxT{"PLMxT"};
    const QexPLMRepositoryName rnTST{"TST"};
    const QexPLMRepositoryName rnTSTN8{"TSTN8"};
    // Held only as a byte string, unlike the four repository names above it, which have the type
    // the repository predicates take.
    const QexString sHQM{"HQM"};

private:
    // Runs the member initialisers above. Being private, it prevents code outside the class from
    // making a second table.
    QexPLMDicCstDef() = default;
};
