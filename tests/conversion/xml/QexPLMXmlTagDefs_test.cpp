/*
 * Pins the XML vocabulary object down to its memory layout, then checks the text escaping built on
 * it. One table lists the members with their expected texts, and its row number doubles as the
 * expected position of the member inside the object. Two smaller tables feed Escape and Unescape,
 * which rewrite the string passed to them in place. The tests reach the object through
 * QexPLMXmlTagDefs::s(), so they read the same shared instance and must leave it unchanged.
 * Adding, removing or moving a member means changing the table and both counts of 233 together.
 */
#include <havrel/QexPLMXmlTagDefs.h>

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

namespace {

// Ties one member to its expected text. The row carries no position of its own: its index in kTags
// is the position, so rows may not be sorted or regrouped for readability.
struct TagRow {
    // A pointer to member rather than a copied string, because the test needs the address of the
    // member inside the object as well as its value. It also tells apart members with equal text,
    // such as sTYPE and sObjectTYPE, which both hold TYPE.
    const QexUnicodeString QexPLMXmlTagDefs::*member;
    // The raw characters after C++ unescaping. The row for sEqualQuote, for example, expects two
    // characters, an equals sign and a double quote.
    const char* text;
};

// Every member, in position order, with its text.
const TagRow kTags[] = {
    {&QexPLMXmlTagDefs::sLt, "<"},
    {&QexPLMXmlTagDefs::sGt, ">"},
    {&QexPLMXmlTagDefs::sLtSlash, "</"},
    {&QexPLMXmlTagDefs::sSlashGt, "/>"},
    {&QexPLMXmlTagDefs::sEqualQuote, "=\""},
    {&QexPLMXmlTagDefs::sQuoteBlank, "\" "},
    {&QexPLMXmlTagDefs::sQuote, "\""},
    {&QexPLMXmlTagDefs::sQuoteGt, "\">"},
    {&QexPLMXmlTagDefs::sBlank, " "},
    {&QexPLMXmlTagDefs::sCDataBegin, "<![CDATA["},
    {&QexPLMXmlTagDefs::sCDataEnd, "]]>"},
    {&QexPLMXmlTagDefs::sSERVER, "SERVER"},
    {&QexPLMXmlTagDefs::sDATABASE, "DATABASE"},
    {&QexPLMXmlTagDefs::sDISCRIMINATING, "DISCRIMINATING"},
    {&QexPLMXmlTagDefs::sNOT_DISCRIMINATING, "NOT_DISCRIMINATING"},
    {&QexPLMXmlTagDefs::sSAVE, "SAVE"},
    {&QexPLMXmlTagDefs::sOPERATION, "OPERATION"},
    {&QexPLMXmlTagDefs::sATTRIBUTES, "ATTRIBUTES"},
    {&QexPLMXmlTagDefs::sATTRIBUTE, "ATTRIBUTE"},
    {&QexPLMXmlTagDefs::sTRANSACTION, "TRANSACTION"},
    {&QexPLMXmlTagDefs::sEXTENSION, "EXTENSION"},
    {&QexPLMXmlTagDefs::sEXTENSIONS, "EXTENSIONS"},
    {&QexPLMXmlTagDefs::sEXPOSITION, "EXPOSITION"},
    {&QexPLMXmlTagDefs::sNODEVERSION, "NODEVERSION"},
    {&QexPLMXmlTagDefs::sEXPOSEMODE, "EXPOSEMODE"},
    {&QexPLMXmlTagDefs::sSTREAMS, "STREAMS"},
    {&QexPLMXmlTagDefs::sSTREAM, "STREAM"},
    {&QexPLMXmlTagDefs::sRELATIONS, "RELATIONS"},
    {&QexPLMXmlTagDefs::sPATHTYPES, "PATHTYPES"},
    {&QexPLMXmlTagDefs::sTYPESTOEXPAND, "TYPESTOEXPAND"},
    {&QexPLMXmlTagDefs::sLINK, "LINK"},
    {&QexPLMXmlTagDefs::sIDRELATION, "IDRELATION"},
    {&QexPLMXmlTagDefs::sCATEGORY, "CATEGORY"},
    {&QexPLMXmlTagDefs::sROLE, "ROLE"},
    {&QexPLMXmlTagDefs::sPUBNAME, "PUBNAME"},
    {&QexPLMXmlTagDefs::sPLMTYPE, "PLMTYPE"},
    {&QexPLMXmlTagDefs::sPHYSICALID, "PHYSICALID"},
    {&QexPLMXmlTagDefs::sPLMID, "PLMID"},
    {&QexPLMXmlTagDefs::sRELATION, "RELATION"},
    {&QexPLMXmlTagDefs::sPATHTYPE, "PATHTYPE"},
    {&QexPLMXmlTagDefs::sPATHTYPENAME, "PATHTYPENAME"},
    {&QexPLMXmlTagDefs::sDESCRIPTION, "DESCRIPTION"},
    {&QexPLMXmlTagDefs::sVALUE, "VALUE"},
    {&QexPLMXmlTagDefs::sCONDITION, "CONDITION"},
    {&QexPLMXmlTagDefs::sCONFIGURATION, "CONFIGURATION"},
    {&QexPLMXmlTagDefs::sCONFIG_HANDLER, "CONFIG_HANDLER"},
    {&QexPLMXmlTagDefs::sVOLUME, "VOLUME"},
    {&QexPLMXmlTagDefs::sLINE, "LINE"},
    {&QexPLMXmlTagDefs::sSPHERE, "SPHERE"},
    {&QexPLMXmlTagDefs::sCUBOID, "CUBOID"},
    {&QexPLMXmlTagDefs::sMatrix34, "Matrix34"},
    {&QexPLMXmlTagDefs::sPoint1, "Point1"},
    {&QexPLMXmlTagDefs::sPoint2, "Point2"},
    {&QexPLMXmlTagDefs::sPointX, "PointX"},
    {&QexPLMXmlTagDefs::sPointY, "PointY"},
    {&QexPLMXmlTagDefs::sPointZ, "PointZ"},
    {&QexPLMXmlTagDefs::sPointT, "PointT"},
    {&QexPLMXmlTagDefs::sPROXIMITY, "PROXIMITY"},
    {&QexPLMXmlTagDefs::sZONE, "ZONE"},
    {&QexPLMXmlTagDefs::sOBJECTTOTREAT, "OBJECTTOTREAT"},
    {&QexPLMXmlTagDefs::sMINOROBJREPLACINGBSF, "MINOROBJREPLACINGBSF"},
    {&QexPLMXmlTagDefs::sOBJECTID, "OBJECTID"},
    {&QexPLMXmlTagDefs::sREPROLE, "REPROLE"},
    {&QexPLMXmlTagDefs::sOBJECT, "OBJECT"},
    {&QexPLMXmlTagDefs::sFILTER, "FILTER"},
    {&QexPLMXmlTagDefs::sSELECT, "SELECT"},
    {&QexPLMXmlTagDefs::sTAXONS, "TAXONS"},
    {&QexPLMXmlTagDefs::sTAXON, "TAXON"},
    {&QexPLMXmlTagDefs::sFACETS, "FACETS"},
    {&QexPLMXmlTagDefs::sFACET, "FACET"},
    {&QexPLMXmlTagDefs::sSUGGESTIONS, "SUGGESTIONS"},
    {&QexPLMXmlTagDefs::sWHERE, "WHERE"},
    {&QexPLMXmlTagDefs::sORDERBY, "ORDERBY"},
    {&QexPLMXmlTagDefs::sCONTEXTID, "CONTEXTID"},
    {&QexPLMXmlTagDefs::sITERATIVE_FILTER, "ITERATIVE_FILTER"},
    {&QexPLMXmlTagDefs::sITERATIVE_MODE, "ITERATIVE_MODE"},
    {&QexPLMXmlTagDefs::sOVERLAY_MODE, "OVERLAY_MODE"},
    {&QexPLMXmlTagDefs::sSELECTION, "SELECTION"},
    {&QexPLMXmlTagDefs::sBASEOBJECT, "BASEOBJECT"},
    {&QexPLMXmlTagDefs::sTYPEPATH, "TYPEPATH"},
    {&QexPLMXmlTagDefs::sFILTEREXPLICITSECTION, "FILTEREXPLICITSECTION"},
    {&QexPLMXmlTagDefs::sFEXPLICIT, "FEXPLICIT"},
    {&QexPLMXmlTagDefs::sSIMILARSECTION, "SIMILARSECTION"},
    {&QexPLMXmlTagDefs::sWRAPSECTION, "WRAPSECTION"},
    {&QexPLMXmlTagDefs::sVIEWPOINTSECTION, "VIEWPOINTSECTION"},
    {&QexPLMXmlTagDefs::sPROFILE_LINKED_TO_QUALIF, "PROFILE_LINKED_TO_QUALIF"},
    {&QexPLMXmlTagDefs::sQUERY, "QUERY"},
    {&QexPLMXmlTagDefs::sBASIC, "BASIC"},
    {&QexPLMXmlTagDefs::sNAVIGATE, "NAVIGATE"},
    {&QexPLMXmlTagDefs::sEXPAND, "EXPAND"},
    {&QexPLMXmlTagDefs::sOPEN, "OPEN"},
    {&QexPLMXmlTagDefs::sVALIDITY, "VALIDITY"},
    {&QexPLMXmlTagDefs::sUNKNOWN, "UNKNOWN"},
    {&QexPLMXmlTagDefs::sOP, "OP"},
    {&QexPLMXmlTagDefs::sOpPLMTYPE, "PLMTYPE"},
    {&QexPLMXmlTagDefs::sCONTEXT, "CONTEXT"},
    {&QexPLMXmlTagDefs::sEVENT, "EVENT"},
    {&QexPLMXmlTagDefs::sNAME, "NAME"},
    {&QexPLMXmlTagDefs::sCreate, "Create"},
    {&QexPLMXmlTagDefs::sModify, "Modify"},
    {&QexPLMXmlTagDefs::sReplace, "Replace"},
    {&QexPLMXmlTagDefs::sDelete, "Delete"},
    {&QexPLMXmlTagDefs::sApplyEvent, "ApplyEvent"},
    {&QexPLMXmlTagDefs::sNewVersion, "NewVersion"},
    {&QexPLMXmlTagDefs::sImport, "Import"},
    {&QexPLMXmlTagDefs::sLock, "Lock"},
    {&QexPLMXmlTagDefs::sUnlock, "Unlock"},
    {&QexPLMXmlTagDefs::sClone, "Clone"},
    {&QexPLMXmlTagDefs::sDeleteRef, "DeleteRef"},
    {&QexPLMXmlTagDefs::sCheckEditability, "CheckEditability"},
    {&QexPLMXmlTagDefs::sLOCKMODE, "LOCKMODE"},
    {&QexPLMXmlTagDefs::sNONE, "NONE"},
    {&QexPLMXmlTagDefs::sALL_OR_NOTHING, "ALL_OR_NOTHING"},
    {&QexPLMXmlTagDefs::sONLY_EDITABLE, "ONLY_EDITABLE"},
    {&QexPLMXmlTagDefs::sTYPE, "TYPE"},
    {&QexPLMXmlTagDefs::sObjectNAME, "NAME"},
    {&QexPLMXmlTagDefs::sObjectTYPE, "TYPE"},
    {&QexPLMXmlTagDefs::sNODENAME, "NODENAME"},
    {&QexPLMXmlTagDefs::sVERSION, "VERSION"},
    {&QexPLMXmlTagDefs::sOBJECTTYPE, "OBJECTTYPE"},
    {&QexPLMXmlTagDefs::sMODE, "MODE"},
    {&QexPLMXmlTagDefs::sStreamTYPE, "TYPE"},
    {&QexPLMXmlTagDefs::sLOCATION, "LOCATION"},
    {&QexPLMXmlTagDefs::sOnFile, "OnFile"},
    {&QexPLMXmlTagDefs::sInLine, "InLine"},
    {&QexPLMXmlTagDefs::sInVault, "InVault"},
    {&QexPLMXmlTagDefs::sFORMAT, "FORMAT"},
    {&QexPLMXmlTagDefs::sStreamROLE, "ROLE"},
    {&QexPLMXmlTagDefs::sWATERMARKSTAMP, "WATERMARKSTAMP"},
    {&QexPLMXmlTagDefs::sTYPELATE, "TYPELATE"},
    {&QexPLMXmlTagDefs::sAPPLICABILITYDATE, "APPLICABILITYDATE"},
    {&QexPLMXmlTagDefs::sACTIONID, "ACTIONID"},
    {&QexPLMXmlTagDefs::sINDEX, "INDEX"},
    {&QexPLMXmlTagDefs::sISSYSTEM, "ISSYSTEM"},
    {&QexPLMXmlTagDefs::sEXPRESSION, "EXPRESSION"},
    {&QexPLMXmlTagDefs::sCUSTO, "CUSTO"},
    {&QexPLMXmlTagDefs::sMODELER, "MODELER"},
    {&QexPLMXmlTagDefs::sTYPECORE, "TYPECORE"},
    {&QexPLMXmlTagDefs::sCriterionATTRIBUTE, "ATTRIBUTE"},
    {&QexPLMXmlTagDefs::sTYPENAME, "TYPENAME"},
    {&QexPLMXmlTagDefs::sCriterionOP, "OP"},
    {&QexPLMXmlTagDefs::sCriterionTYPE, "TYPE"},
    {&QexPLMXmlTagDefs::sSTARTVALUE, "STARTVALUE"},
    {&QexPLMXmlTagDefs::sENDVALUE, "ENDVALUE"},
    {&QexPLMXmlTagDefs::sCriterionVALUE, "VALUE"},
    {&QexPLMXmlTagDefs::sVAL, "VAL"},
    {&QexPLMXmlTagDefs::sOPERATOR, "OPERATOR"},
    {&QexPLMXmlTagDefs::sDIRECTION, "DIRECTION"},
    {&QexPLMXmlTagDefs::sSOURCEMODELER, "SOURCEMODELER"},
    {&QexPLMXmlTagDefs::sTARGETMODELER, "TARGETMODELER"},
    {&QexPLMXmlTagDefs::sSOURCETYPECORE, "SOURCETYPECORE"},
    {&QexPLMXmlTagDefs::sTARGETTYPECORE, "TARGETTYPECORE"},
    {&QexPLMXmlTagDefs::sSOURCECUSTO, "SOURCECUSTO"},
    {&QexPLMXmlTagDefs::sTARGETCUSTO, "TARGETCUSTO"},
    {&QexPLMXmlTagDefs::sSOURCETYPENAME, "SOURCETYPENAME"},
    {&QexPLMXmlTagDefs::sTARGETTYPENAME, "TARGETTYPENAME"},
    {&QexPLMXmlTagDefs::sQUALITY, "QUALITY"},
    {&QexPLMXmlTagDefs::sORIGIN, "ORIGIN"},
    {&QexPLMXmlTagDefs::sCENTER, "CENTER"},
    {&QexPLMXmlTagDefs::sRADIUS, "RADIUS"},
    {&QexPLMXmlTagDefs::sCLEARANCE, "CLEARANCE"},
    {&QexPLMXmlTagDefs::sClearance, "Clearance"},
    {&QexPLMXmlTagDefs::sClearanceValue, "ClearanceValue"},
    {&QexPLMXmlTagDefs::sReferenceID, "ReferenceID"},
    {&QexPLMXmlTagDefs::sReferencePLMID, "PLMID"},
    {&QexPLMXmlTagDefs::sUUID, "UUID"},
    {&QexPLMXmlTagDefs::sACTIVE, "ACTIVE"},
    {&QexPLMXmlTagDefs::sTRIM, "TRIM"},
    {&QexPLMXmlTagDefs::sFUNCTION, "FUNCTION"},
    {&QexPLMXmlTagDefs::sFUNCEXPRESSION, "FUNCEXPRESSION"},
    {&QexPLMXmlTagDefs::sPARAMETERS, "PARAMETERS"},
    {&QexPLMXmlTagDefs::sOUTPUTS, "OUTPUTS"},
    {&QexPLMXmlTagDefs::sAND, "AND"},
    {&QexPLMXmlTagDefs::sOR, "OR"},
    {&QexPLMXmlTagDefs::sIMPACTEDBY, "IMPACTEDBY"},
    {&QexPLMXmlTagDefs::sIMPACTSON, "IMPACTSON"},
    {&QexPLMXmlTagDefs::sIMPACTBOTH, "IMPACTBOTH"},
    {&QexPLMXmlTagDefs::sISINSTANCEOF, "ISINSTANCEOF"},
    {&QexPLMXmlTagDefs::sISOWNEDBY, "ISOWNEDBY"},
    {&QexPLMXmlTagDefs::sto, "to"},
    {&QexPLMXmlTagDefs::sfrom, "from"},
    {&QexPLMXmlTagDefs::storel, "torel"},
    {&QexPLMXmlTagDefs::sfromrel, "fromrel"},
    {&QexPLMXmlTagDefs::sExpandMODE, "MODE"},
    {&QexPLMXmlTagDefs::sEXPANDLIMIT, "EXPANDLIMIT"},
    {&QexPLMXmlTagDefs::sCASESENSITIVE, "CASESENSITIVE"},
    {&QexPLMXmlTagDefs::sCONVERT_COMPLEX_ID_INTO_SIMPLE_ID, "CONVERT_COMPLEX_ID_INTO_SIMPLE_ID"},
    {&QexPLMXmlTagDefs::sLASTVERSION, "LASTVERSION"},
    {&QexPLMXmlTagDefs::sBSF, "BSF"},
    {&QexPLMXmlTagDefs::sDEPTH, "DEPTH"},
    {&QexPLMXmlTagDefs::sLEVEL, "LEVEL"},
    {&QexPLMXmlTagDefs::sITER, "ITER"},
    {&QexPLMXmlTagDefs::sRESULTSPERPAGE, "RESULTSPERPAGE"},
    {&QexPLMXmlTagDefs::sSTARTRANGEVALUE, "STARTRANGEVALUE"},
    {&QexPLMXmlTagDefs::sENDRANGEVALUE, "ENDRANGEVALUE"},
    {&QexPLMXmlTagDefs::sMINORMAX, "MINORMAX"},
    {&QexPLMXmlTagDefs::sCOMMAND, "COMMAND"},
    {&QexPLMXmlTagDefs::sDOMAIN, "DOMAIN"},
    {&QexPLMXmlTagDefs::sSUBSTITUTEPREFERED, "SUBSTITUTEPREFERED"},
    {&QexPLMXmlTagDefs::sOPENONSNAPSHOT, "OPENONSNAPSHOT"},
    {&QexPLMXmlTagDefs::sNO_STOP, "NO_STOP"},
    {&QexPLMXmlTagDefs::sSTOP_AT_FIRST, "STOP_AT_FIRST"},
    {&QexPLMXmlTagDefs::sSTOP_AT_LAST, "STOP_AT_LAST"},
    {&QexPLMXmlTagDefs::sLEAF_ONLY, "LEAF_ONLY"},
    {&QexPLMXmlTagDefs::sSEARCH, "SEARCH"},
    {&QexPLMXmlTagDefs::sSearchMODE, "MODE"},
    {&QexPLMXmlTagDefs::sBEHAVIOR, "BEHAVIOR"},
    {&QexPLMXmlTagDefs::sSIMILAR, "SIMILAR"},
    {&QexPLMXmlTagDefs::sVISUAL, "VISUAL"},
    {&QexPLMXmlTagDefs::sADDITIONALPARAMS, "ADDITIONALPARAMS"},
    {&QexPLMXmlTagDefs::sPARAM, "PARAM"},
    {&QexPLMXmlTagDefs::sMANDATORY_SRS, "MANDATORY_SRS"},
    {&QexPLMXmlTagDefs::sMANDATORY_SR, "MANDATORY_SR"},
    {&QexPLMXmlTagDefs::sSrROLE, "ROLE"},
    {&QexPLMXmlTagDefs::sSR_DEF, "SR_DEF"},
    {&QexPLMXmlTagDefs::sPATH_FILTER, "PATH_FILTER"},
    {&QexPLMXmlTagDefs::sPREDICATE_MODE, "PREDICATE_MODE"},
    {&QexPLMXmlTagDefs::sREFERENCE_ALIAS, "REFERENCE_ALIAS"},
    {&QexPLMXmlTagDefs::sALIAS, "ALIAS"},
    {&QexPLMXmlTagDefs::sQuoteChar, "\""},
    {&QexPLMXmlTagDefs::sQuoteEntity, "&quot;"},
    {&QexPLMXmlTagDefs::sAmpChar, "&"},
    {&QexPLMXmlTagDefs::sAmpEntity, "&amp;"},
    {&QexPLMXmlTagDefs::sLtChar, "<"},
    {&QexPLMXmlTagDefs::sLtEntity, "&lt;"},
    {&QexPLMXmlTagDefs::sGtChar, ">"},
    {&QexPLMXmlTagDefs::sGtEntity, "&gt;"},
    {&QexPLMXmlTagDefs::sRANK, "RANK"},
    {&QexPLMXmlTagDefs::sRankLOCATION, "LOCATION"},
    {&QexPLMXmlTagDefs::sATTRIBUTE_PROPERTY, "ATTRIBUTE_PROPERTY"},
    {&QexPLMXmlTagDefs::sCONST_ATTRIBUTE_VALUE, "CONST_ATTRIBUTE_VALUE"},
    {&QexPLMXmlTagDefs::sTRUE, "TRUE"},
    {&QexPLMXmlTagDefs::sFSMP, "#FSMP#"},
};

// Checks the size first, then walks the table once, comparing the offset and the text of each
// member. The size check proves that nothing is stored beside the listed strings, the offset check
// that they stand in the listed order, and the text check that each holds the right word. Each of
// the three catches changes that the others let through.
TEST(QexPLMXmlTagDefs, HoldsTheVocabularyInPositionOrderAndNothingElse) {
    // Fails at compile time when a data member is added or removed, or when a virtual function
    // brings in a hidden pointer. Without it, a new member placed after sFSMP would go unnoticed,
    // because the offsets of the listed members would stay the same.
    static_assert(sizeof(QexPLMXmlTagDefs) == 233 * sizeof(QexUnicodeString));
    // Guards the table itself. The loop below runs only as far as the table does, so a row missing
    // at the end would otherwise just leave the last member unchecked.
    ASSERT_EQ(std::size(kTags), 233u);
    const QexPLMXmlTagDefs& tags = QexPLMXmlTagDefs::s();
    // Viewed as bytes, so that subtracting this address from a member's address gives a distance
    // in bytes, comparable with a multiple of sizeof.
    const auto* base = reinterpret_cast<const char*>(&tags);
    for (std::size_t i = 0; i < std::size(kTags); ++i) {
        // Bound as a reference on purpose: a copy would have an address of its own, and the offset
        // computed from it would mean nothing.
        const QexUnicodeString& member = tags.*kTags[i].member;
        // The first row must lie at offset 0, the fourth, sSlashGt, at 3 *
        // sizeof(QexUnicodeString), and so on without gaps. If two members trade places in the
        // class, the total size and their texts stay right, and only this comparison fails, once
        // for each of the two positions. The cast makes both sides signed.
        EXPECT_EQ(reinterpret_cast<const char*>(&member) - base,
                  static_cast<std::ptrdiff_t>(i * sizeof(QexUnicodeString)))
            << "position " << i;
        // Needed beside the offset check because a member can sit in the right place with the
        // wrong text. Both checks are non-fatal, so one run reports all wrong positions instead of
        // stopping at the first.
        EXPECT_EQ(member.str(), kTags[i].text) << "position " << i;
    }
    // Reads the first, one middle and the last member by name and compares the string objects
    // directly with literals, without going through str() or the table.
    EXPECT_EQ(tags.sLt, "<");
    EXPECT_EQ(tags.sVAL, "VAL");
    EXPECT_EQ(tags.sFSMP, "#FSMP#");
}

// Code may keep the reference returned by s(), since a later call gives the same object, and may
// also construct a separate object from it.
TEST(QexPLMXmlTagDefs, IsOneInstanceAndCanBeCopied) {
    // Compares addresses, not contents: two equal but distinct objects would fail here.
    EXPECT_EQ(&QexPLMXmlTagDefs::s(), &QexPLMXmlTagDefs::s());
    const QexPLMXmlTagDefs copy(QexPLMXmlTagDefs::s());
    // Both members lie well past the start of the object, so a copy that carried over only the
    // leading strings would not pass.
    EXPECT_EQ(copy.sCriterionTYPE, "TYPE");
    EXPECT_EQ(copy.sGtEntity, "&gt;");
}

// One text in both forms. The test uses a row in both directions, so escaped must be exactly what
// Escape makes of plain, and plain exactly what Unescape restores.
struct EscapeCase {
    const char* plain;
    const char* escaped;
};

// The third row shows the four replaced characters at once and an apostrophe that stays as it is.
// The last two rows hold text that already looks escaped: its ampersands are escaped again, so
// &amp; becomes &amp;amp; and &lt; becomes &amp;lt;. Leaving such text alone would break the round
// trip, because Unescape would then turn a literal &amp; into a bare ampersand. The empty row must
// stay empty both ways.
const EscapeCase kEscapes[] = {
    {"", ""},
    {"plain text", "plain text"},
    {"a&b\"c<d>e'f", "a&amp;b&quot;c&lt;d&gt;e'f"},
    {"&amp;", "&amp;amp;"},
    {"&lt;&gt;", "&amp;lt;&amp;gt;"},
};

// The ampersand has to go first because the other replacements bring in ampersands of their own.
// Replaced last, a plain < would first become &lt; and then &amp;lt;, and the third row would
// fail.
TEST(QexPLMXmlTagDefs, EscapesTheFourCharactersAmpersandFirst) {
    for (const EscapeCase& c : kEscapes) {
        QexUnicodeString text(c.plain);
        QexPLMXmlTagDefs::s().Escape(text);
        EXPECT_EQ(text.str(), c.escaped) << c.plain;
        // Works on the result of Escape still held in text, so the next check covers the full
        // round trip and not just Unescape on its own.
        QexPLMXmlTagDefs::s().Unescape(text);
        EXPECT_EQ(text.str(), c.plain) << c.plain;
    }
}

// The reverse order of Escape. Take &amp;quot; as input: it contains no &quot; yet, so the quote
// step finds nothing, and the final ampersand step gives &quot;. With the ampersand first, the
// fresh &quot; would be picked up by the quote step and end as a bare quote, one level too far.
TEST(QexPLMXmlTagDefs, UnescapesAmpersandLast) {
    // These rows run in one direction only. The last one cannot make a round trip: Unescape knows
    // just the four named entities, so the numeric reference &#60; and &apos; pass through
    // untouched, while Escape would change their ampersands.
    struct {
        const char* escaped;
        const char* plain;
    } cases[] = {{"&amp;quot;", "&quot;"}, {"&lt;&gt;", "<>"}, {"&#60;&apos;", "&#60;&apos;"}};
    for (const auto& c : cases) {
        QexUnicodeString text(c.escaped);
        QexPLMXmlTagDefs::s().Unescape(text);
        EXPECT_EQ(text.str(), c.plain) << c.escaped;
    }
}

} // namespace
