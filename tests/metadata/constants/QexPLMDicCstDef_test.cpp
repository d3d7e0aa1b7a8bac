/*
 * Compares the tables of constant names with independent lists of their expected kinds and texts.
 * For the large table, an array of member pointers and a compact list of groups are expanded to
 * the same sequence and walked in step, so position i of one must describe position i of the
 * other. The same walk checks the memory layout, which ties the member list to the real class. The
 * remaining tests cover the predicates built on these names and the conversion between modeler and
 * package names. Names are compared with case significant throughout.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMDicCstDefPrivate.h>

namespace {

using C = QexPLMDicCstDef;
using Member = std::variant<const QexString C::*, const QexUloKeyString C::*, const QexUnicodeString C::*,
                            const QexPLMRepositoryName C::*>;

// Every member, in declaration order.
#define M(p) Member(p)
// The position in this array is the link to the expected list, so an added, removed or moved
// member needs the same change in kExpected, and a new total needs both counts of 227 updated. The
// first 35 entries, positions 0 to 34, answer to the first "S" group; position 35 is
// ksV_StreamDescriptors, the "K" of the group after it. The variant lets pointers to four
// different member types share one array.
const Member kMembers[] = {
    M(&C::sV_user),
    M(&C::sowner),
    M(&C::sV_organization),
    M(&C::sorganization),
    M(&C::sV_project),
    M(&C::sproject),
    M(&C::sC_created),
    M(&C::soriginated),
    M(&C::sC_modified),
    M(&C::smodified),
    M(&C::sLOCKSTATUS),
    M(&C::sreserved),
    M(&C::sLOCKUSER),
    M(&C::sreservedby),
    M(&C::sCESTAMP),
    M(&C::scestamp),
    M(&C::sPHYSICALID),
    M(&C::sphysicalid),
    M(&C::sLOGICALID),
    M(&C::slogicalid),
    M(&C::smajorid),
    M(&C::stype),
    M(&C::sV_version),
    M(&C::smajororder),
    M(&C::smajorrevision),
    M(&C::sV_maturity),
    M(&C::scurrent),
    M(&C::svault),
    M(&C::supdatestamp),
    M(&C::sV_isOnceInstantiable),
    M(&C::sminororder),
    M(&C::sPLM_ExternalID),
    M(&C::sversionid),
    M(&C::sV_VersionID),
    M(&C::sname),
    M(&C::ksV_StreamDescriptors),
    M(&C::sV_StreamDescriptors),
    M(&C::usV_StreamDescriptors),
    M(&C::ksV_PathRelations),
    M(&C::sV_PathRelations),
    M(&C::usV_PathRelations),
    M(&C::ksV_SRs),
    M(&C::sV_SRs),
    M(&C::usV_SRs),
    M(&C::ksV_SR),
    M(&C::sV_SR),
    M(&C::usV_SR),
    M(&C::usExtStarDotStar),
    M(&C::usExtStar),
    M(&C::usinterfaceStarDotStar),
    M(&C::usinterfaceStar),
    M(&C::sinterface),
    M(&C::sisbestsofar),
    M(&C::sV_isLastVersion),
    M(&C::sV_isLastMinorVersion),
    M(&C::sV_Name),
    M(&C::sV_description),
    M(&C::splmid),
    M(&C::ksV_Name),
    M(&C::ksV_description),
    M(&C::ksreserved),
    M(&C::kscurrent),
    M(&C::ksreservedby),
    M(&C::ksproject),
    M(&C::ksorganization),
    M(&C::ksowner),
    M(&C::ksoriginated),
    M(&C::ksmodified),
    M(&C::kspolicy),
    M(&C::spolicy),
    M(&C::ksname),
    M(&C::kslocked),
    M(&C::kslocker),
    M(&C::ksupdatestamp),
    M(&C::ksrevision),
    M(&C::ksdescription),
    M(&C::ksversionid),
    M(&C::ksV_VersionID),
    M(&C::ksrevindex),
    M(&C::ksminorrevision),
    M(&C::ksispublished),
    M(&C::ksmajororder),
    M(&C::ksminororder),
    M(&C::ksmajorrevision),
    M(&C::ksisbestsofar),
    M(&C::ksV_isLastVersion),
    M(&C::ksV_isLastMinorVersion),
    M(&C::ksV_order),
    M(&C::ksPLM_ExternalID),
    M(&C::ksvault),
    M(&C::ksplmid),
    M(&C::kscurrent_signature),
    M(&C::ksownership_organization),
    M(&C::ksownership_project),
    M(&C::ksownership_comment),
    M(&C::ksownership_access),
    M(&C::usDot),
    M(&C::ksLOCKSTATUS),
    M(&C::ksV_maturity),
    M(&C::ksLOCKUSER),
    M(&C::ksV_organization),
    M(&C::ksV_project),
    M(&C::ksV_user),
    M(&C::ksC_created),
    M(&C::ksC_modified),
    M(&C::ksphysicalid),
    M(&C::kslogicalid),
    M(&C::ksmajorid),
    M(&C::kstype),
    M(&C::ksinterface),
    M(&C::ksV_isOnceInstantiable),
    M(&C::kscestamp),
    M(&C::ksCESTAMP),
    M(&C::ksrowuuid),
    M(&C::ksmrowuuid),
    M(&C::ksmasterrowuuid),
    M(&C::usBusinessType),
    M(&C::sBusinessType),
    M(&C::ksBusinessType),
    M(&C::usRelationType),
    M(&C::sRelationType),
    M(&C::ksRelationType),
    M(&C::usPLMReference),
    M(&C::ksPLMReference),
    M(&C::usPLMInstance),
    M(&C::ksPLMInstance),
    M(&C::usPLMPort),
    M(&C::ksPLMPort),
    M(&C::usPLMConnection),
    M(&C::ksPLMConnection),
    M(&C::usPLMEntity),
    M(&C::ksPLMEntity),
    M(&C::usPLMCoreReference),
    M(&C::sPLMCoreReference),
    M(&C::ksPLMCoreReference),
    M(&C::usPLMCoreRepReference),
    M(&C::sPLMCoreRepReference),
    M(&C::ksPLMCoreRepReference),
    M(&C::usPLMCoreInstance),
    M(&C::ksPLMCoreInstance),
    M(&C::usPLMCoreRepInstance),
    M(&C::ksPLMCoreRepInstance),
    M(&C::usCacheInstance),
    M(&C::sCacheInstance),
    M(&C::ksCacheInstance),
    M(&C::usPRODUCT),
    M(&C::usHQMReference),
    M(&C::ksHQMReference),
    M(&C::usHQMRepReference),
    M(&C::usHQMInstance),
    M(&C::ksHQMInstance),
    M(&C::usVRKFmiFunctionReference),
    M(&C::ksHQMCfgEffectivity),
    M(&C::ksPLMPosDeliverableCnx),
    M(&C::ksPLMSample2LightConnection),
    M(&C::ksPLMSample3InstAWithSR),
    M(&C::ksPLMSample2Connection),
    M(&C::sPLMEntity),
    M(&C::sPLMReference),
    M(&C::sPLMInstance),
    M(&C::usZNDRrel_PLMConnection_V_Owner),
    M(&C::ksZNDRrel_PLMConnection_V_Owner),
    M(&C::usZNDRrel_PLMPort_V_Owner),
    M(&C::ksZNDRrel_PLMPort_V_Owner),
    M(&C::usPLMConnection_V_Owner),
    M(&C::ksPLMConnection_V_Owner),
    M(&C::usPLMPort_V_Owner),
    M(&C::ksPLMPort_V_Owner),
    M(&C::usPelvora),
    M(&C::ksPelvora),
    M(&C::ksV_sec_level),
    M(&C::ksWspTableEntry),
    M(&C::ksHistoryEntry),
    M(&C::ksphysicalidworkspace),
    M(&C::kslogicalidworkspace),
    M(&C::ksmajoridworkspace),
    M(&C::ksphysicalidparentworkspace),
    M(&C::kslogicalidparentworkspace),
    M(&C::ksmajoridparentworkspace),
    M(&C::ksphysicalidobject),
    M(&C::kslogicalidobject),
    M(&C::ksmajoridobject),
    M(&C::ksphysicalidobjectinparentworkspace),
    M(&C::kslogicalidobjectinparentworkspace),
    M(&C::ksmajoridobjectinparentworkspace),
    M(&C::ksstatus),
    M(&C::kswslocalreserve),
    M(&C::kswsparentreserve),
    M(&C::ksUndefinedType),
    M(&C::kslevel),
    M(&C::ksrelationship),
    M(&C::ksdirection),
    M(&C::usPLMABSTRACT),
    M(&C::usERCoreModeler),
    M(&C::usCore),
    M(&C::usSpecialization),
    M(&C::usCusto),
    M(&C::usObjectNature),
    M(&C::usRelationNature),
    M(&C::usHASPORT),
    M(&C::ksHASPORT),
    M(&C::usHASCONNECTION),
    M(&C::ksHASCONNECTION),
    M(&C::usHASCOMPOSEE),
    M(&C::ksHASCOMPOSEE),
    M(&C::ksHASQUALIFICATION),
    M(&C::usHASQUALIFICATION),
    M(&C::usAggregated),
    M(&C::usMayBeAggregated),
    M(&C::usIndependent),
    M(&C::ksiscomposee),
    M(&C::siscomposee),
    M(&C::kstype_compositional),
    M(&C::stype_compositional),
    M(&C::usAggregation),
    M(&C::ksPLMCoreRepComposition),
    M(&C::usPLMCoreRepComposition),
    M(&C::ksHQMQualificationAbstractRelation),
    M(&C::usHQMQualificationAbstractRelation),
    M(&C::ksRepoPrivilege),
    M(&C::sRepoPrivilege),
    M(&C::ksrepoprivilege),
    M(&C::rnPLM1),
    M(&C::rnPLMxT),
    M(&C::rnTST),
    M(&C::rnTSTN8),
    M(&C::sHQM),
};
#undef M

// What the table holds, position by position: each group gives the kinds of one name in order (S byte
// string, K key string, U Unicode string, R repository name) and the names that take them.
struct Group {
    // Each letter makes one entry for each name, in the order written. "KSU" and "USK" therefore
    // describe the same three kinds but different declaration orders.
    const char* kinds;
    // These are the texts held by the members, not the member identifiers: usDot holds "." and
    // ksPLMPort_V_Owner holds "PLMPort/V_Owner".
    std::vector<const char*> names;
};
// A new group starts wherever the pattern of kinds changes, even for a single name. "policy", for
// example, closes a "K" group and then forms an "S" group alone, because kspolicy is followed by
// spolicy. HASQUALIFICATION is kept apart from HASPORT for the same reason: its key string comes
// before its Unicode string. Merging such groups would shift the expected kinds against the
// members.
const Group kExpected[] = {
    {"S", {"V_user",     "owner",          "V_organization", "organization", "V_project",
           "project",    "C_created",      "originated",     "C_modified",   "modified",
           "LOCKSTATUS", "reserved",       "LOCKUSER",       "reservedby",   "CESTAMP",
           "cestamp",    "PHYSICALID",     "physicalid",     "LOGICALID",    "logicalid",
           "majorid",    "type",           "V_version",      "majororder",   "majorrevision",
           "V_maturity", "current",        "vault",          "updatestamp",  "V_isOnceInstantiable",
           "minororder", "PLM_ExternalID", "versionid",      "V_VersionID",  "name"}},
    {"KSU", {"V_StreamDescriptors", "V_PathRelations", "V_SRs", "V_SR"}},
    {"U", {"Ext(*).*", "Ext(*)", "interface[*].*", "interface[*]"}},
    {"S",
     {"interface", "isbestsofar", "V_isLastVersion", "V_isLastMinorVersion", "V_Name", "V_description",
      "plmid"}},
    {"K",
     {"V_Name", "V_description", "reserved", "current", "reservedby", "project", "organization", "owner",
      "originated", "modified", "policy"}},
    {"S", {"policy"}},
    {"K",
     {"name",
      "locked",
      "locker",
      "updatestamp",
      "revision",
      "description",
      "versionid",
      "V_VersionID",
      "revindex",
      "minorrevision",
      "ispublished",
      "majororder",
      "minororder",
      "majorrevision",
      "isbestsofar",
      "V_isLastVersion",
      "V_isLastMinorVersion",
      "V_order",
      "PLM_ExternalID",
      "vault",
      "plmid",
      "current.signature",
      "ownership.organization",
      "ownership.project",
      "ownership.comment",
      "ownership.access"}},
    {"U", {"."}},
    {"K",
     {"LOCKSTATUS", "V_maturity", "LOCKUSER", "V_organization", "V_project", "V_user", "C_created",
      "C_modified", "physicalid", "logicalid", "majorid", "type", "interface", "V_isOnceInstantiable",
      "cestamp", "CESTAMP", "rowuuid", "mrowuuid", "masterrowuuid"}},
    {"USK", {"BusinessType", "RelationType"}},
    {"UK", {"PLMReference", "PLMInstance", "PLMPort", "PLMConnection", "PLMEntity"}},
    {"USK", {"PLMCoreReference", "PLMCoreRepReference"}},
    {"UK", {"PLMCoreInstance", "PLMCoreRepInstance"}},
    {"USK", {"CacheInstance"}},
    {"U", {"PRODUCT"}},
    {"UK", {"HQMReference"}},
    {"U", {"HQMRepReference"}},
    {"UK", {"HQMInstance"}},
    {"U", {"VRKFmiFunctionReference"}},
    {"K",
     {"HQMCfgEffectivity", "PLMPosDeliverableCnx", "PLMSample2LightConnection", "PLMSample3InstAWithSR",
      "PLMSample2Connection"}},
    {"S", {"PLMEntity", "PLMReference", "PLMInstance"}},
    {"UK",
     {"ZNDRrel/PLMConnection/V_Owner", "ZNDRrel/PLMPort/V_Owner", "PLMConnection/V_Owner", "PLMPort/V_Owner",
      "Pelvora"}},
    {"K",
     {"V_sec_level",
      "WspTableEntry",
      "HistoryEntry",
      "physicalidworkspace",
      "logicalidworkspace",
      "majoridworkspace",
      "physicalidparentworkspace",
      "logicalidparentworkspace",
      "majoridparentworkspace",
      "physicalidobject",
      "logicalidobject",
      "majoridobject",
      "physicalidobjectinparentworkspace",
      "logicalidobjectinparentworkspace",
      "majoridobjectinparentworkspace",
      "status",
      "wslocalreserve",
      "wsparentreserve",
      "UndefinedType",
      "level",
      "relationship",
      "direction"}},
    {"U",
     {"PLMABSTRACT", "ERCoreModeler", "Core", "Specialization", "Custo", "ObjectNature", "RelationNature"}},
    {"UK", {"HASPORT", "HASCONNECTION", "HASCOMPOSEE"}},
    {"KU", {"HASQUALIFICATION"}},
    {"U", {"Aggregated", "MayBeAggregated", "Independent"}},
    {"KS", {"iscomposee", "type.compositional"}},
    {"U", {"Aggregation"}},
    {"KU", {"PLMCoreRepComposition", "HQMQualificationAbstractRelation"}},
    {"KS", {"RepoPrivilege"}},
    {"K", {"repoprivilege"}},
    {"R", {"PLM1", "PLMxT", "TST", "TSTN8"}},
    {"S", {"HQM"}},
};

// One expected position after the groups are expanded: a single kind letter and the text to find
// there.
struct Entry {
    char kind;
    std::string text;
};

// Expands the groups into one entry for each member. Kinds form the innermost loop, so all forms
// of a name come together: the "KSU" group starts with K, S and U of V_StreamDescriptors before K
// of V_PathRelations. With the two inner loops swapped, the four K entries would come first and no
// longer line up with the members.
std::vector<Entry> Expected() {
    std::vector<Entry> out;
    for (const Group& g : kExpected)
        for (const char* name : g.names)
            for (const char* k = g.kinds; *k; ++k)
                out.push_back({*k, name});
    return out;
}

// What was found at one position of the real table. The address and size are kept beside kind and
// text so that the layout can be checked in the same pass.
struct Seen {
    char kind;
    std::string text;
    const void* address;
    std::size_t size;
};

// Turns a member pointer of any of the four kinds into a uniform record. The letter comes from the
// static type of the member, not from its name, so a member declared with the wrong type shows up
// as a kind mismatch.
Seen Read(const C& table, const Member& m) {
    // std::visit needs a result for each alternative of Member, so a fifth string type added there
    // does not compile until it has an overload here. The table is held by reference, because the
    // addresses taken must be those of the real object and not of a copy.
    struct Visitor {
        const C& t;
        Seen operator()(const QexString C::*p) const {
            return {'S', (t.*p).str(), &(t.*p), sizeof(QexString)};
        }
        Seen operator()(const QexUloKeyString C::*p) const {
            // A key string gives its text through GetText, where the other three kinds offer str()
            // directly.
            return {'K', (t.*p).GetText().str(), &(t.*p), sizeof(QexUloKeyString)};
        }
        Seen operator()(const QexUnicodeString C::*p) const {
            return {'U', (t.*p).str(), &(t.*p), sizeof(QexUnicodeString)};
        }
        Seen operator()(const QexPLMRepositoryName C::*p) const {
            return {'R', (t.*p).str(), &(t.*p), sizeof(QexPLMRepositoryName)};
        }
    };
    return std::visit(Visitor{table}, m);
}

TEST(QexPLMDicCstDef, HoldsEveryNameInOrderWithItsKindAndText) {
    const C& table = C::cst();
    // Both accessors must return the same object, not two equal ones.
    EXPECT_EQ(&table, &C::s());
    const std::vector<Entry> expected = Expected();
    // These counts stop the test on a mismatch, because the loop below indexes both sequences with
    // the same i. The fixed number also catches a change made to both lists alike, for instance a
    // name dropped from each.
    ASSERT_EQ(expected.size(), 227u);
    ASSERT_EQ(std::size(kMembers), 227u);
    // Sums the sizes of the members visited, for comparison with the size of the whole class after
    // the loop.
    std::size_t bytes = 0;
    // Starts at null so that the first member passes the order check without a special case.
    const char* previous = nullptr;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Seen seen = Read(table, kMembers[i]);
        EXPECT_EQ(seen.kind, expected[i].kind) << "position " << i;
        EXPECT_EQ(seen.text, expected[i].text) << "position " << i;
        // Declaration order is construction order: each member lies after the one before.
        const char* at = static_cast<const char*>(seen.address);
        // A strictly rising address also rules out a member listed twice in kMembers, since the
        // second visit would not lie after the first.
        EXPECT_LT(previous, at) << "position " << i;
        previous = at;
        bytes += seen.size;
    }
    // No state besides the listed members.
    EXPECT_EQ(sizeof(C), bytes);
}

TEST(QexPLMDicCstDef, RepositoryTests) {
    const C& t = C::s();
    struct Case {
        const char* repository;
        bool keepFormat;
        bool noDefault;
    };
    // The two properties are independent columns: PLM1 has both, TST and TSTN8 have only the
    // second. PLMxT has neither although the table holds a constant for it, so being a known
    // repository is not enough. The lower-case "plm1" and the empty name show that nothing matches
    // by accident.
    const Case cases[] = {
        {"PLM1", true, true},   {"PLMxT", false, false}, {"TST", false, true},
        {"TSTN8", false, true}, {"plm1", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        const QexPLMRepositoryName name(c.repository);
        EXPECT_EQ(t.IsKeepFormatAndMagnitudeSupported(name), c.keepFormat) << c.repository;
        EXPECT_EQ(t.IsNoDefaultSupported(name), c.noDefault) << c.repository;
    }
}

TEST(QexPLMDicCstDef, WorkspaceAttributesAreTheFifteenColumns) {
    const C& t = C::s();
    // Three identifiers (physicalid, logicalid, majorid) for each of four subjects (workspace,
    // parent workspace, object, object in the parent workspace) make 12 columns; the status and
    // the two reserve columns bring the total to 15.
    const char* columns[] = {"physicalidworkspace",
                             "logicalidworkspace",
                             "majoridworkspace",
                             "physicalidparentworkspace",
                             "logicalidparentworkspace",
                             "majoridparentworkspace",
                             "physicalidobject",
                             "logicalidobject",
                             "majoridobject",
                             "physicalidobjectinparentworkspace",
                             "logicalidobjectinparentworkspace",
                             "majoridobjectinparentworkspace",
                             "status",
                             "wslocalreserve",
                             "wsparentreserve"};
    for (const char* column : columns)
        EXPECT_TRUE(t.IsWorkspaceAttribute(QexUloKeyString(column))) << column;
    // Near misses: a different case, a bare identifier without its subject, and the empty string.
    // "WspTableEntry" and "level" are key constants of the same table, so belonging to that table
    // does not make a name a column.
    for (const char* other : {"Status", "WspTableEntry", "physicalid", "level", ""})
        EXPECT_FALSE(t.IsWorkspaceAttribute(QexUloKeyString(other))) << other;
}

TEST(QexPLMDicCstDefPrivate, MembersInOrder) {
    const QexPLMDicCstDefPrivate& p = QexPLMDicCstDefPrivate::s();
    // Each text is checked through the named member; an order is compared only for the list of
    // attributes further down.
    EXPECT_EQ(p.sMetadataSuffix.str(), ".metadata");
    EXPECT_EQ(p.usSRonAttribute.str(), "SRonAttribute");
    EXPECT_EQ(p.usBadValue.str(), "**BAD VALUE**");
    EXPECT_EQ(p.ksVal.GetText().str(), "val");
    EXPECT_EQ(p.ksStr.GetText().str(), "str");
    EXPECT_EQ(p.ksUnit.GetText().str(), "unit");
    EXPECT_EQ(p.ksDim.GetText().str(), "dim");
    // The keys are copied into plain strings so that one comparison covers their number, order and
    // text, and a failure prints both lists.
    std::vector<std::string> undeclared;
    for (const QexUloKeyString& k : p.UndeclaredAttributes)
        undeclared.push_back(k.GetText().str());
    EXPECT_EQ(undeclared,
              (std::vector<std::string>{"plmid", "physicalid", "logicalid", "vault", "repoprivilege"}));
}

TEST(QexPLMDicCstDefPrivate, AttributesTheDictionaryDoesNotDeclare) {
    const QexPLMDicCstDefPrivate& p = QexPLMDicCstDefPrivate::s();
    // These are the same five names as in UndeclaredAttributes above, so a change to that list has
    // to be followed here as well.
    for (const char* name : {"plmid", "physicalid", "logicalid", "vault", "repoprivilege"})
        EXPECT_TRUE(p.IsAttrNotDeclaredInDictionary(QexUloKeyString(name))) << name;
    // The first two differ from accepted names only in case. This matters because the big table
    // holds both spellings, "RepoPrivilege" and "repoprivilege", and only the second belongs to
    // this set.
    for (const char* name : {"RepoPrivilege", "PHYSICALID", "V_Name", ""})
        EXPECT_FALSE(p.IsAttrNotDeclaredInDictionary(QexUloKeyString(name))) << name;
}

TEST(QexPLMDicCstDefPrivate, ModelerAndPackageNames) {
    struct Case {
        const char* modeler;
        const char* package;
    };
    // Each row is used in both directions, so the names must be unique in either column for the
    // round trip to work.
    const Case pairs[] = {
        {"PRODUCT", "PRODUCTCFG"},
        {"PROCESS", "VRKFmiFunctionalModel"},
        {"PLMKbaAPPL", "PLMKbaApplication"},
        {"PLMKbaCOMP", "PLMKbaAppliComponent"},
        {"PLMKbaCONF", "PLMKbaAppliConfig"},
        {"PLMKbaELEM", "PLMKbaAppliElement"},
        {"PLMKbaRZIP", "PLMKbaAppliResourcesZip"},
    };
    for (const Case& c : pairs) {
        QexUnicodeString out;
        QexPLMDicCstDefPrivate::ConvertModelerNameToPackageName(c.modeler, out);
        EXPECT_EQ(out.str(), c.package);
        // The output still holds the package name from the call above, so finding the modeler name
        // afterwards shows that it was replaced. The input is the literal from the row, not the
        // output string, so the two directions are tested apart from each other.
        QexPLMDicCstDefPrivate::ConvertPackageNameToModelerName(c.package, out);
        EXPECT_EQ(out.str(), c.modeler);
    }
    // Names outside the table, a name of the other direction and a name in another case come back as given.
    const char* unchanged[] = {"PRODUCTCFG", "product", "Custom", ""};
    for (const char* name : unchanged) {
        // Starts with other text to show that the output is written even when no pair matches. For
        // the empty name this means that "previous" must be cleared, not kept.
        QexUnicodeString out("previous");
        QexPLMDicCstDefPrivate::ConvertModelerNameToPackageName(name, out);
        EXPECT_EQ(out.str(), name);
    }
    QexUnicodeString out;
    // The same rule in the other direction: "PRODUCT" is a modeler name, so asking for the modeler
    // of a package called "PRODUCT" finds no row and returns the input.
    QexPLMDicCstDefPrivate::ConvertPackageNameToModelerName("PRODUCT", out);
    EXPECT_EQ(out.str(), "PRODUCT");
}

} // namespace
